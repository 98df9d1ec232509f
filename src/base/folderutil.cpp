#include "base/folderutil.h"

#include "platform/codepage.h"
#include "platform/folderops.h"

void FindFilesToList(std::list<std::string>& list, const std::string& folder, const std::string& pattern) {
    for (auto& entry : platform::FindEntries(folder + pattern)) list.push_back(std::move(entry.name));
}

void FindFilesToVector(std::vector<std::string>& vector, const std::string& folder, const std::string& pattern) {
    for (auto& entry : platform::FindEntries(folder + pattern)) vector.push_back(std::move(entry.name));
}

std::string ReplaceInvalidFileNameChars(std::string text) {
    // None of these is ever the second byte of a double-byte character.
    for (char& c : text)
        if (c == '"' || c == '*' || c == '/' || c == ':' || c == '<' || c == '>' || c == '?' || c == '\\' || c == '|')
            c = '_';
    return text;
}

bool IsSingleFileName(const std::string& name) {
    // Separators are never the second byte of a double-byte character.
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == std::string::npos && name.find('\0') == std::string::npos;
}

bool MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    // Each prefix up to a separator, then the whole path. "/" is taken as a
    // separator too, so absolute disk paths work.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '\\' && path[i] != '/') continue;
        if (i == 0) continue;  // the root of an absolute path
        std::string prefix = path.substr(0, i);
        if (platform::PathExists(prefix)) continue;
        if (!platform::MakeFolder(prefix)) return false;
    }
    return true;
}

void DeleteFolderTree(const std::string& path) {
    // An empty path would list "\*.*": the root of the file system.
    if (path.empty()) return;
    // A folder without write permission would keep its entries; the
    // read-only attribute of a Windows folder never did.
    platform::MakeWritable(path);
    std::vector<std::string> files, folders;
    for (auto& entry : platform::FindEntries(path + "\\*.*")) {
        (entry.directory ? folders : files).push_back(std::move(entry.name));
    }
    for (const auto& name : files) {
        std::string full = path + "\\" + name;
        platform::MakeWritable(full);
        platform::UnlinkFile(full);
    }
    for (const auto& name : folders) DeleteFolderTree(path + "\\" + name);
    platform::RemoveFolder(path);
}

std::string ShownFilePath(std::string path) {
    for (size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (platform::IsCp949LeadByte(c) && i + 1 < path.size())
            ++i;
        else if (c == '\\')
            path[i] = '/';
    }
    return path;
}
