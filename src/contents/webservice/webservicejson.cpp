#include "contents/webservice/webservicejson.h"

#include <exception>

#include <json/reader.h>
#include <json/writer.h>

namespace webservice {

bool ParseReply(const std::string& text, Json::Value& root) {
    try {
        Json::Reader reader;
        return reader.parse(text, root, true);
    } catch (const std::exception&) {
        root = Json::Value();
        return false;
    }
}

const Json::Value& Member(const Json::Value& value, const char* key) {
    static const Json::Value kNull;
    if (!value.isObject()) return kNull;
    const Json::Value* found = value.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : kNull;
}

int32_t MemberInt(const Json::Value& value, const char* key, int32_t fallback) {
    const Json::Value& member = Member(value, key);
    return member.isInt() ? member.asInt() : fallback;
}

std::string MemberText(const Json::Value& value, const char* key) { return ElementText(Member(value, key)); }

std::string ElementText(const Json::Value& value) { return value.isString() ? value.asString() : std::string(); }

std::string WriteStyled(const Json::Value& root) {
    Json::StyledWriter writer;
    return writer.write(root);
}

}  // namespace webservice
