/*
 * Downloads each listed file in order on its own thread, reporting status, a progress range and
 * positions through signals. run() stops at the first failed fetch, so result_ stays -1, error_
 * holds the fetch error, and received_ names only the files fetched before it. fetch() maps the
 * byte count written to progress blocks and emits a position only after a set number of blocks.
 */
#include "logic/update/TThdDownFile.h"

#include <QFile>
#include <algorithm>

#include "updatelib/core/HttpDownload.h"

namespace update {

TThdDownFile::TThdDownFile(QString base, QList<DownloadItem> items, QString userAgent, QObject *parent)
    : QThread(parent), base_(std::move(base)), items_(std::move(items)), userAgent_(std::move(userAgent)) {}

void TThdDownFile::run() {
    emit statusChanged(kStatusConnecting);
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const DownloadItem &item = items_[i];
        emit progressRange(static_cast<int>(item.sizeKb));
        emit progressPosition(0);
        emit statusChanged(item.name + kDownloadingSuffix + QStringLiteral("(%1/%2)").arg(i + 1).arg(items_.size()));
        if (!fetch(item)) return;
        // Entries are keyed by file name alone, so two items with one name in different folders
        // count as one.
        received_.insert(item.name);
    }
    // Reached only when every fetch succeeded; any failure returns above with result_ still -1.
    result_ = 0;
}

// The bar counts kilobytes written; a signal goes out when it moved by a 200th of the file.
bool TThdDownFile::fetch(const DownloadItem &item) {
    telvora::FetchOptions options;
    options.userAgent = userAgent_.toStdString();
    int shown = 0;
    // A 200th of the size in kilobytes, at least 1: 1000 KB gives a step of 5, while 150 KB gives
    // 0 and so 1.
    const int step = std::max<int>(1, static_cast<int>(item.sizeKb / 200));
    const telvora::PieceCallback onPiece = [&](std::uint64_t written) {
        const int blocks = static_cast<int>(written / telvora::kPieceBytes);
        // shown records the last emitted block, so the next signal waits until another full step
        // has been written.
        if (blocks - shown >= step) emit progressPosition(shown = blocks);
    };
    const telvora::FetchResult got =
        telvora::fetchToFile((base_ + item.name).toStdString(), QFile::encodeName(item.folder + item.name).toStdString(),
                             onPiece, options);
    if (!got.ok) error_ = QString::fromStdString(got.error);
    return got.ok;
}

}  // namespace update

#include "moc_TThdDownFile.cpp"
