// The worker of an assignment run. It owns a copy of the rows it walks, assigns each a postcode
// (or, in clean-up mode, a proposed address) and sends the outcomes to the window thread in
// batches by queued signals; it never touches a grid. The stop check runs before each row.
#pragma once

#include <QList>
#include <QString>
#include <QThread>
#include <functional>

#include "logic/assign/RunTypes.h"

class TdmMain;

namespace assign {

class ProvinceLookup;

// One row to work on: its row number in the walked grid and its two address cells.
struct WorkRow {
    int row = 0;
    QString addr1, addr2;
};

// Clean-up mode: fills `outcome.proposal` (and `severalCandidates`) for failure row `row`
// from its address (주소1 and 주소2 joined). May throw DbError.
using RefineRow = std::function<void(const QString &address, int row, RowOutcome &outcome)>;

class TThdVerification : public QThread {
    Q_OBJECT
public:
    // `rowCount` is the walked grid's row count (title row included), for the progress.
    TThdVerification(WorkMode mode, QList<WorkRow> rows, int rowCount, TdmMain &dm, ProvinceLookup &provinces,
                     std::function<bool()> stopRequested, RefineRow refine = {});

    static constexpr int kBatch = 512;  // outcomes per signal at most

signals:
    void outcomes(const QList<assign::RowOutcome> &batch);
    void progress(int row, int total);
    void ended(const assign::RunEnd &end);

protected:
    void run() override;

private:
    RowOutcome work(const WorkRow &w, RunEnd &end);

    WorkMode mode_;
    QList<WorkRow> rows_;
    int rowCount_;
    TdmMain &dm_;
    ProvinceLookup &provinces_;
    std::function<bool()> stopRequested_;
    RefineRow refine_;
};

// 주소1 trimmed, followed by a blank and 주소2 trimmed when that is not empty.
QString joinAddress(const QString &addr1, const QString &addr2);

}  // namespace assign
