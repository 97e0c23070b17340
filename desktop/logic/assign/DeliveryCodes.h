// "집배코드 생성": the delivery code (column 8) of every address row, looked up in POSTAL_CODE by
// the row's postcode. The look-ups run on a worker over a copy of the codes; the window thread
// applies the results in batches.
#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

#include "logic/assign/AssignGrids.h"
#include "logic/assign/RunTypes.h"
#include "logic/base/StopToken.h"

class Notifier;
class TdmMain;

namespace assign {

inline const QString kDeliveryCaption = QStringLiteral("집배 코드 생성");
inline const QString kUnassignedRowsText =
    QStringLiteral("우편번호가 미부여된 주소가 존재합니다.\r우편번호 부여를 진행해주세요.");
inline const QString kNothingToMakeText = QStringLiteral("생성할 자료가 없습니다.");

// False, with its message, when the codes cannot be made: a mode other than address or failure
// mode, an address row without a postcode (address mode), an empty failure list (failure
// mode; the codes are still made for the address list).
bool checkDeliveryWork(const AssignGrids &grids, WorkMode mode, Notifier &notifier);

// The code a row is looked up by: 우편번호 without "-", or 원본우편번호 without "-" when that is
// empty.
QString deliveryLookupCode(const QString &zip, const QString &origZip);

// The delivery code of a postcode: POST_CODE of POSTAL_CODE, empty when there is no row. Throws
// DbError.
QString lookUpDeliveryCode(TdmMain &dm, const QString &code);

struct DeliveryRow {
    int row = 0;
    QString code;  // empty: the row's 집배코드 is emptied
};

struct DeliveryResult {
    int row = 0;
    QString deliveryCode;
};

// The worker: looks every code up on this thread's own connection and sends the results in
// batches; the stop check runs before each row; a database error ends the walk.
class DeliveryCodeWorker : public QThread {
    Q_OBJECT
public:
    DeliveryCodeWorker(QList<DeliveryRow> rows, int rowCount, TdmMain &dm, std::function<bool()> stopRequested);

    static constexpr int kBatch = 512;

signals:
    void results(const QList<assign::DeliveryResult> &batch);
    void progress(int row, int total);
    void ended(const assign::RunEnd &end);

protected:
    void run() override;

private:
    QList<DeliveryRow> rows_;
    int rowCount_;
    TdmMain &dm_;
    std::function<bool()> stopRequested_;
};

// One delivery-code run as the window thread sees it.
class DeliveryCodeRun : public QObject {
    Q_OBJECT
public:
    DeliveryCodeRun(AssignGrids &grids, TdmMain &dm, QObject *parent = nullptr);
    ~DeliveryCodeRun() override;  // waits for the worker

    // This run's stop request: its progress window sets it, the worker reads it before each row.
    StopToken &stopToken() { return stop_; }
    // Replaces the stop check (default: the stop token); called on the worker thread.
    void setStopCheck(std::function<bool()> stop) { stopCheck_ = std::move(stop); }

    // Copies the codes of gridAddr's rows and starts the worker; `finished` follows once every
    // result is applied.
    void start();
    bool isRunning() const { return running_; }
    const RunEnd &end() const { return end_; }  // valid after `finished`

signals:
    void progress(int row, int total);
    void finished();

private:
    void applyBatch(const QList<assign::DeliveryResult> &batch);
    void onEnded(const assign::RunEnd &end);

    AssignGrids &grids_;
    TdmMain &dm_;
    StopToken stop_;
    std::function<bool()> stopCheck_;
    std::unique_ptr<DeliveryCodeWorker> worker_;
    bool running_ = false;
    RunEnd end_;
};

}  // namespace assign

Q_DECLARE_METATYPE(assign::DeliveryResult)
