// One file over HTTP (or HTTPS, FTP, a local file address) through libcurl: the system's proxy
// settings (the http_proxy, https_proxy and no_proxy variables), no cached copy, certificates
// checked. The body goes to a temporary file beside the target, which replaces the target only
// when the transfer is complete, the server answered with success and the size agrees with the
// list; otherwise the old file stays untouched.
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
    std::string error;        // why it failed, for reports
};

// Called after each written piece with the number of body bytes written so far.
using PieceCallback = std::function<void(std::uint64_t written)>;

// `expectedKb` > 0: the body must be that many kilobytes, rounded either way; 0: any size.
FetchResult fetchToFile(const std::string &url, const std::string &localPath, std::int64_t expectedKb,
                        const PieceCallback &onPiece, const FetchOptions &options = {});

// True when the server at `url` answers at all (any HTTP status).
bool reachable(const std::string &url, const FetchOptions &options = {});

// True when a body of `bytes` agrees with a listed size of `kb` kilobytes (0: no size listed).
bool sizeAgrees(std::uint64_t bytes, std::int64_t kb);

}  // namespace telvora
