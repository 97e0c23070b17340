// A worker reads a frozen copy of the list and sends its results as cell batches that the
// window thread applies through the table; nothing it does touches the table directly.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <thread>

#include "TableFixture.h"
#include "logic/workbench/AddressTable.h"

using namespace workbench;

namespace {

// Exists only to carry a signal out of the worker thread. Being a QObject with a signal, it needs
// the moc output included at the end of the file.
class BatchSender : public QObject {
    Q_OBJECT
signals:
    void batchReady(const QVector<workbench::CellUpdate> &updates);
};

}  // namespace

TEST(WorkerBatches, AreAppliedOnTheWindowThreadFromAFrozenCopy) {
    AddressTable table;
    table.setRowCount(2500);
    for (int r = 1; r <= 2500; ++r) table.setCell(r, rows::kAddr1, QStringLiteral("주소%1").arg(r));
    const auto snapshot = table.snapshot();
    table.setCell(7, rows::kAddr1, QStringLiteral("edited after the copy"));

    BatchSender sender;
    // The connection is queued, so an emit from the worker thread only posts an event. applyCells
    // then runs on the table's thread once that thread processes its events.
    QObject::connect(&sender, &BatchSender::batchReady, &table, &CellTable::applyCells, Qt::QueuedConnection);
    QList<QThread *> applyingThreads;
    QObject::connect(&table, &CellTable::cellsChanged, [&] { applyingThreads.append(QThread::currentThread()); });

    std::thread worker([&] {
        QVector<CellUpdate> batch;
        for (int r = 1; r <= snapshot->rowCount(); ++r) {
            // mid(2) drops the two-character prefix that every address was given above, so "주소6"
            // gives "6".
            batch.append({r, rows::kZip, snapshot->cell(r, rows::kAddr1).mid(2)});
            // A batch goes out at every thousandth row and at the last row. 2500 rows therefore
            // give batches of 1000, 1000 and 500, which is why exactly three cellsChanged calls
            // are expected below.
            if (batch.size() == 1000 || r == snapshot->rowCount()) {
                emit sender.batchReady(batch);
                batch.clear();
            }
        }
    });
    worker.join();
    EXPECT_EQ(wbfx::u8(table.cell(1, rows::kZip)), "");  // queued, not yet applied
    QCoreApplication::processEvents();
    EXPECT_EQ(applyingThreads.size(), 3);
    for (QThread *t : applyingThreads) EXPECT_EQ(t, QCoreApplication::instance()->thread());
    EXPECT_EQ(wbfx::column(table, rows::kZip, 6, 8), "6,7,8");
    EXPECT_EQ(wbfx::u8(table.cell(2500, rows::kZip)), "2500");
    // The worker read row 7 from the copy, so its zip is "7", while the edit made in the table
    // after the copy stays.
    EXPECT_EQ(wbfx::u8(table.cell(7, rows::kAddr1)), "edited after the copy");
}

#include "test_worker_batches.moc"
