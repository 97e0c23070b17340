// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace updatefx {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    // The folder with a trailing "/".
    std::string path() const { return path_.string() + "/"; }
    std::string operator/(const std::string &name) const { return path() + name; }

private:
    std::filesystem::path path_;
};

std::string readFile(const std::string &path);
void writeFile(const std::string &path, const std::string &data);
// Names in `folder`, sorted.
std::vector<std::string> listFolder(const std::string &folder);
// `size` bytes of a repeating, position-dependent pattern.
std::string patternBytes(std::size_t size, unsigned seed = 1);

}  // namespace updatefx
