#pragma once
// Folder listing, creation and deletion for the client's paths ("\" separates
// folders).
#include <list>
#include <string>
#include <vector>

// Appends the names (without the folder) of the entries matching folder +
// pattern, files and folders alike, except "." and "..". The caller supplies
// any separator: FindFilesToList(names, "LuaFiles514\\", "*.lua").
void FindFilesToList(std::list<std::string>& list, const std::string& folder, const std::string& pattern);
void FindFilesToVector(std::vector<std::string>& vector, const std::string& folder, const std::string& pattern);

// The text with each of  " * / : < > ? \ |  made '_': usable as one file name.
std::string ReplaceInvalidFileNameChars(std::string text);

// True when the text names one file of a folder: not empty, no folder
// separator ("\\" or "/"), no drive colon and not "." or "..". Names that come
// from a server or a data file pass this before they join a path.
bool IsSingleFileName(const std::string& name);

// The path as the player's system writes it, for a message that tells where
// a file was saved: each "\" separator becomes "/". A "\" that is the second
// byte of a double-byte character stays, or the name would change.
std::string ShownFilePath(std::string path);

// Creates every missing folder of the path; false for an empty path or when a
// folder cannot be made.
bool MakeDirectories(const std::string& path);

// Deletes a folder with everything in it, read-only files too. Failures are
// ignored: what cannot be deleted stays, with the folders above it. A symbolic
// link inside is removed as a link; what it points at is never touched.
void DeleteFolderTree(const std::string& path);
