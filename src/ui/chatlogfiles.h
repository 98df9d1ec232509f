#pragma once
// Where the chat windows save their logs and reports: a folder of the program
// folder, the first free file name there, and the line that tells the player
// where the file went.
#include <string>

class UIChatHisBox2;

namespace chatlog {

// The program folder's sub-folder of that name, made when missing; empty when
// it cannot be made.
std::string LogFolder(const char* name);
// stem + ".txt" when no file has that name, else the first free one of
// stem + counterPrefix + "001" + ".txt", "002", ...; empty when none is free.
std::string FirstFreeName(const std::string& stem, const char* counterPrefix);
// Brings the chat window up and prints "<path> is Saved." in green.
void ReportSaved(const std::string& path);
// Saves a history into the folder under a name that stays inside it (its
// counter written right after the name), with the digest line when asked,
// and says where; nothing without a folder, no message when it fails.
void SaveHistory(UIChatHisBox2* history, const char* folderName, const std::string& name, bool withDigest);

}  // namespace chatlog
