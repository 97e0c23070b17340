/*
 * Scratch folders and file helpers for the update tests: TempFolder makes a unique folder under
 * the system temporary folder and removes it with its contents when destroyed, while the free
 * functions read, write, list and fill files byte for byte.
 */
#include "TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace updatefx {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrion-update-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so afterwards the string holds the created
    // folder's name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Owner rights are added to the top folder first, so a test that made it read-only does not
    // block the removal; errors are ignored, so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string &path, const std::string &data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::vector<std::string> listFolder(const std::string &folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    // Errors are ignored, so a missing folder yields an empty list.
    for (const auto &entry : std::filesystem::directory_iterator(folder, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string patternBytes(std::size_t size, unsigned seed) {
    std::string data(size, '\0');
    unsigned state = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < size; ++i) {
        // A linear congruential step; each byte is bits 16 to 23 of the state, so the same size
        // and seed always give the same bytes.
        state = state * 1103515245u + 12345u;
        data[i] = static_cast<char>(state >> 16);
    }
    return data;
}

}  // namespace updatefx
