// Saving a label job as a PDF file from the windows: the save dialog and the report.
#pragma once

#include <QString>

#include "logic/labels/LabelRenderer.h"

class Notifier;
class QWidget;

// The save dialog "PDF로 저장" (filter "PDF 파일 (*.pdf)", ".pdf" added to a name without a
// suffix, one question before overwriting), opening in the folder last saved to. Empty when
// cancelled.
QString askLabelPdfFile(QWidget *parent);

// Writes the job to `file` and says so ("PDF 파일로 저장했습니다: ..."), or shows why it could
// not. False when nothing was written.
bool saveLabelPdf(Notifier &notifier, const QString &file, const rows::RowSource &list, const labels::LabelRun &run);
