/*
 * Downloads one address into a temporary file beside the target with libcurl, and renames that
 * file over the target only after a chain of checks passes. reachable sends a request without a
 * body to see whether anything answers. Both use configure for headers, protocols, redirects and
 * timeouts, and CurlHandle frees the handle and the header list on every return. writeBody fills
 * the Sink, which counts bytes, reports pieces and flags the write failures that fetchToFile
 * checks first. On any failure the temporary file is removed, and failure() builds the Korean text
 * and prints the detail.
 */
#include "updatelib/core/HttpDownload.h"

#include "updatelib/core/ArchiveCheck.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace telvora {
namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    // curl_global_init must run once per process; call_once keeps it to a single call even when
    // threads start fetches together.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlHandle {
    // curl_easy_init can return null; both callers check h.curl before using it.
    CURL *curl = curl_easy_init();
    curl_slist *headers = nullptr;
    ~CurlHandle() {
        curl_slist_free_all(headers);
        if (curl) curl_easy_cleanup(curl);
    }
};

// Client settings shared by every request: no cache, redirects within HTTP(S), timeouts. Proxy
// variables and certificate checks are libcurl's defaults and stay so.
void configure(CurlHandle &h, const std::string &url, const FetchOptions &options) {
    h.headers = curl_slist_append(h.headers, "Cache-Control: no-cache");
    h.headers = curl_slist_append(h.headers, "Pragma: no-cache");
    curl_easy_setopt(h.curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h.curl, CURLOPT_HTTPHEADER, h.headers);
    // The first request may use FTP or a local file address, but redirects may lead only to HTTP
    // or HTTPS.
    curl_easy_setopt(h.curl, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps,file");
    curl_easy_setopt(h.curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h.curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h.curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h.curl, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(h.curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    // Less than 1 byte per second for stallSeconds aborts the transfer with
    // CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(h.curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h.curl, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
    // Timeouts then do without signals, which keeps use from several threads possible.
    curl_easy_setopt(h.curl, CURLOPT_NOSIGNAL, 1L);
}

bool isHttp(const std::string &url) {
    // Without a colon, the whole text is taken as the scheme, which then matches neither.
    std::string scheme = url.substr(0, url.find(':'));
    for (char &c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

struct Sink {
    FILE *file = nullptr;
    std::uint64_t written = 0;
    const PieceCallback *onPiece = nullptr;
    bool failed = false;
};

// The body in pieces of kPieceBytes: each piece is written, then reported.
size_t writeBody(char *data, size_t size, size_t count, void *user) {
    auto *sink = static_cast<Sink *>(user);
    const size_t total = size * count;
    for (size_t done = 0; done < total;) {
        // Example: a 102400-byte delivery becomes 100 writes of 1024 bytes and 100 callbacks; a
        // delivery that is not a multiple ends with a shorter piece.
        const size_t piece = std::min(kPieceBytes, total - done);
        if (std::fwrite(data + done, 1, piece, sink->file) != piece) {
            sink->failed = true;
            // Returning a count other than total makes libcurl abort with CURLE_WRITE_ERROR.
            return 0;
        }
        done += piece;
        sink->written += piece;
        // An empty std::function is skipped, so callers may pass no callback.
        if (*sink->onPiece) (*sink->onPiece)(sink->written);
    }
    return total;
}

std::string folderOf(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    // A bare name gets "./", so "a.zip" yields the pattern "./.a.zip.XXXXXX" in the same folder,
    // and the later rename stays within one file system.
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string nameOf(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file beside `target`, with the permissions a plain create would give.
FILE *createTemporary(const std::string &target, std::string &tempPath) {
    std::string pattern = folderOf(target) + "." + nameOf(target) + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return nullptr;
    // mkstemp creates the file as 0600. Setting and restoring umask reads the mask, so a mask of
    // 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    tempPath = pattern;
    FILE *file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(pattern.c_str());
        return nullptr;
    }
    // A 64 KiB buffer keeps each 1 KiB piece from becoming its own system write.
    std::setvbuf(file, nullptr, _IOFBF, 64 * 1024);
    return file;
}

// The few texts a user is told; the client's own words stay in the detail.
const char *reasonOf(CURLcode code) {
    // Codes that are not listed fall back to the general text.
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return kFetchNoServer;
    case CURLE_OPERATION_TIMEDOUT:
        return kFetchTimedOut;
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FILE_COULDNT_READ_FILE:
    case CURLE_REMOTE_ACCESS_DENIED:
        return kFetchRefused;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return kFetchCut;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        return kFetchCertificate;
    case CURLE_WRITE_ERROR:
        return kFetchWrite;
    default:
        return kFetchOther;
    }
}

FetchResult failure(FetchResult r, const std::string &path, const char *reason, std::string detail) {
    r.ok = false;
    // The user text names only the file name, not the whole local path.
    r.error = fetchErrorText(nameOf(path), reason);
    r.detail = std::move(detail);
    std::fprintf(stderr, "telvora: %s\n", r.detail.c_str());
    return r;
}

}  // namespace

std::string fetchErrorText(const std::string &name, const char *reason) { return name + ": " + reason; }

FetchResult fetchToFile(const std::string &url, const std::string &localPath, const PieceCallback &onPiece,
                        const FetchOptions &options) {
    initialiseCurlOnce();
    FetchResult result;
    CurlHandle h;
    if (!h.curl) return failure(result, localPath, kFetchOther, "libcurl could not start");
    std::string tempPath;
    Sink sink{createTemporary(localPath, tempPath), 0, &onPiece, false};
    if (!sink.file) return failure(result, localPath, kFetchWrite, localPath + ": " + std::strerror(errno));
    configure(h, url, options);
    curl_easy_setopt(h.curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(h.curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h.curl, CURLOPT_BUFFERSIZE, 100L * 1024);  // received in large reads, written in pieces
    // With this set, HTTP answers of 400 and above fail the transfer. The status check below still
    // catches other final answers outside 200 to 299.
    curl_easy_setopt(h.curl, CURLOPT_FAILONERROR, 1L);
    const CURLcode code = curl_easy_perform(h.curl);
    curl_easy_getinfo(h.curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_off_t announced = -1;  // Content-Length; -1 when the server sent none
    curl_easy_getinfo(h.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    result.bytes = sink.written;
    // The file is closed before the checks, so archiveIntact reads flushed data and rename moves a
    // closed file.
    const bool closed = std::fclose(sink.file) == 0;
    const char *reason = nullptr;
    std::string detail;
    // Write failures come first because they also show up as CURLE_WRITE_ERROR.
    if (sink.failed || !closed) {
        reason = kFetchWrite;
        detail = localPath + ": write error";
    } else if (code != CURLE_OK) {
        reason = reasonOf(code);
        detail = url + ": " + curl_easy_strerror(code);
    } else if (isHttp(url) && (result.status < 200 || result.status > 299)) {
        reason = kFetchRefused;
        detail = url + ": HTTP status " + std::to_string(result.status);
    } else if (announced >= 0 && result.bytes != static_cast<std::uint64_t>(announced)) {
        reason = kFetchCut;
        detail = url + ": " + std::to_string(result.bytes) + " of " + std::to_string(announced) + " bytes";
    } else if (isZipName(localPath) && !archiveIntact(tempPath)) {
        reason = kFetchDamaged;
        detail = url + ": zip archive fails its CRC check";
    } else if (std::rename(tempPath.c_str(), localPath.c_str()) != 0) {
        reason = kFetchWrite;
        detail = localPath + ": " + std::strerror(errno);
    }
    if (reason) {
        // On failure the target keeps its old content.
        unlink(tempPath.c_str());
        return failure(result, localPath, reason, detail);
    }
    result.ok = true;
    return result;
}

bool reachable(const std::string &url, const FetchOptions &options) {
    initialiseCurlOnce();
    CurlHandle h;
    if (!h.curl) return false;
    configure(h, url, options);
    curl_easy_setopt(h.curl, CURLOPT_NOBODY, 1L);
    const CURLcode code = curl_easy_perform(h.curl);
    long status = 0;
    curl_easy_getinfo(h.curl, CURLINFO_RESPONSE_CODE, &status);
    // Any HTTP status, 404 included, counts as an answer, since FAILONERROR is not set here. Other
    // schemes need only a successful transfer.
    return code == CURLE_OK && (status > 0 || !isHttp(url));
}

}  // namespace telvora
