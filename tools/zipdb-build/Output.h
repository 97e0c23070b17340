// Writing the stores: all eleven files into a fresh folder, checked, then moved into place with
// the address database so that a failed build never leaves a half-written ZipDB or db behind.
#pragma once

#include <string>

#include "Stores.h"

namespace zipdb {

// Saves the road tree, the road list, the building list and the number map into `zipDbFolder`
// (created), then empties them.
bool saveRoadStores(Stores &stores, const std::string &zipDbFolder, std::string &error);
// Saves every other store into `zipDbFolder`, then checks each of the eleven files' size against
// what was built. False with `error` (Korean) on any failure.
bool saveLotStores(Stores &stores, const std::string &zipDbFolder, std::string &error);

// A temporary folder beside `outDir`; empty with `error` when it cannot be made.
std::string makeStagingFolder(const std::string &outDir, std::string &error);
// Replaces `outDir`/ZipDB and `outDir`/db by those of `staging` (both or, on failure, neither)
// and removes the staging folder.
bool publish(const std::string &staging, const std::string &outDir, std::string &error);
void removeStaging(const std::string &staging);

}  // namespace zipdb
