// Folder paths as the program keeps them: ending in "/", so a file name can be appended.
#pragma once

#include <QString>

namespace folderpath {

// `dir` with a trailing "/" (an empty `dir` gives "/").
inline QString withSlash(const QString &dir) {
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

}  // namespace folderpath
