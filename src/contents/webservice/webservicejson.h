#pragma once
// Reading and writing the web services' JSON texts. Replies are outside
// input: members of another type read as the fallback, and nothing throws.
#include <cstdint>
#include <string>

#include <json/value.h>

namespace webservice {

// False when the text is no JSON (or nests too deep to read).
bool ParseReply(const std::string& text, Json::Value& root);
// The member, or null when the value is no object or lacks it.
const Json::Value& Member(const Json::Value& value, const char* key);
// An integer member; the fallback when absent or of another type.
int32_t MemberInt(const Json::Value& value, const char* key, int32_t fallback);
// A number member read as a 32-bit integer (reals truncated); the fallback
// when absent or null. False for another type or a value out of range.
bool ReadIntMember(const Json::Value& value, const char* key, int32_t fallback, int32_t& out);
// A number member read as a real and converted to a 32-bit unsigned id; 0
// when absent or null. False for another type or a value out of range.
bool ReadIdMember(const Json::Value& value, const char* key, uint32_t& out);
// A text member; empty when absent or null. False for another type.
bool ReadTextMember(const Json::Value& value, const char* key, std::string& out);
// A text member; empty when absent or of another type.
std::string MemberText(const Json::Value& value, const char* key);
// A text element; empty when of another type.
std::string ElementText(const Json::Value& value);
// The styled JSON text of a value.
std::string WriteStyled(const Json::Value& root);

}  // namespace webservice
