// One file over HTTP (or HTTPS, FTP, a local file address) through libcurl: the system's proxy
// settings (the http_proxy, https_proxy and no_proxy variables), no cached copy, certificates
// checked. The body goes to a temporary file beside the target, which replaces the target only
// when the server answered with success, the body is as long as its Content-Length (when sent)
// and, for a zip archive, every entry's CRC checks; otherwise the old file stays untouched.
// Failures are told in Korean; the client's own detail goes to standard error.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace telvora {

inline constexpr std::size_t kPieceBytes = 1024;  // the body is written and reported in pieces of this size

struct FetchOptions {
    std::string userAgent = "telvoradll";
    long connectTimeoutSeconds = 30;
    long stallSeconds = 120;  // a transfer that moves nothing for this long fails
};

struct FetchResult {
    bool ok = false;
    long status = 0;          // the server's answer (HTTP status); 0 when none came
    std::uint64_t bytes = 0;  // body bytes received
    std::string error;        // why it failed, in Korean, naming the file
    std::string detail;       // the client's own words and the address, for standard error
};

// Called after each written piece with the number of body bytes written so far.
using PieceCallback = std::function<void(std::uint64_t written)>;

// The listed size of a file only steers a progress bar; it is no condition of the transfer.
FetchResult fetchToFile(const std::string &url, const std::string &localPath, const PieceCallback &onPiece,
                        const FetchOptions &options = {});

// True when the server at `url` answers at all (any HTTP status).
bool reachable(const std::string &url, const FetchOptions &options = {});

inline constexpr char kFetchNoServer[] = "업데이트 서버에 연결하지 못했습니다.";
inline constexpr char kFetchTimedOut[] = "업데이트 서버가 응답하지 않습니다.";
inline constexpr char kFetchRefused[] = "업데이트 서버에 파일이 없거나 서버가 내주지 않았습니다.";
inline constexpr char kFetchCut[] = "파일을 끝까지 받지 못했습니다.";
inline constexpr char kFetchDamaged[] = "받은 압축파일이 손상되었습니다.";
inline constexpr char kFetchCertificate[] = "업데이트 서버의 인증서를 확인하지 못했습니다.";
inline constexpr char kFetchWrite[] = "받은 파일을 저장하지 못했습니다.";
inline constexpr char kFetchOther[] = "파일을 받지 못했습니다.";

// The Korean text for a failure: "<file name>: <reason>".
std::string fetchErrorText(const std::string &name, const char *reason);

}  // namespace telvora
