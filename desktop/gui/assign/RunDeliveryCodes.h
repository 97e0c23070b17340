// "집배코드 생성": what the workbench's sbGubun calls.
#pragma once

#include "logic/assign/AssignGrids.h"
#include "logic/assign/RunTypes.h"

class Notifier;
class QWidget;
class TdmMain;

// Checks that codes can be made (messages through `notifier`), then fills 집배코드 of every
// address row on a worker behind the progress window ("중지" stops between rows), applying the
// results to `grids` as they come. The progress window is application-modal and a second call
// while one runs does nothing, so no other workbench action starts meanwhile. A database error is
// reported once and ends the action. Returns false when nothing ran.
bool runDeliveryCodes(QWidget *parent, assign::AssignGrids &grids, assign::WorkMode mode, TdmMain &dm,
                      Notifier &notifier);
