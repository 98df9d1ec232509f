/*
 * Wraps JsonCpp so that readers of service replies need not guard each access. Member turns a
 * missing key or a non-object into a shared null, and the typed readers build on it, either
 * falling back quietly or returning false so that the caller can reject the reply.
 */
#include "contents/webservice/webservicejson.h"

#include <cmath>
#include <cstdint>
#include <exception>

#include <json/reader.h>
#include <json/writer.h>

namespace webservice {

bool ParseReply(const std::string& text, Json::Value& root) {
    try {
        Json::Reader reader;
        return reader.parse(text, root, true);
    } catch (const std::exception&) {
        // JsonCpp throws on too deep nesting; the reset drops whatever was read before it.
        root = Json::Value();
        return false;
    }
}

const Json::Value& Member(const Json::Value& value, const char* key) {
    static const Json::Value kNull;
    // JsonCpp's find asserts on a value that is neither object nor null.
    if (!value.isObject()) return kNull;
    const Json::Value* found = value.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : kNull;
}

int32_t MemberInt(const Json::Value& value, const char* key, int32_t fallback) {
    const Json::Value& member = Member(value, key);
    return member.isInt() ? member.asInt() : fallback;
}

bool ReadIntMember(const Json::Value& value, const char* key, int32_t fallback, int32_t& out) {
    const Json::Value& member = Member(value, key);
    if (member.isNull()) {
        out = fallback;
        return true;
    }
    if (member.isInt()) {
        out = member.asInt();
        return true;
    }
    // An integer beyond 32 bits also comes this way and fails the range check: 3000000000 is
    // refused, while 12.9 gives 12.
    if (!member.isDouble()) return false;
    const double real = std::trunc(member.asDouble());
    // NaN fails both comparisons.
    if (!(real >= static_cast<double>(INT32_MIN) && real <= static_cast<double>(INT32_MAX))) return false;
    out = static_cast<int32_t>(real);
    return true;
}

bool ReadIdMember(const Json::Value& value, const char* key, uint32_t& out) {
    const Json::Value& member = Member(value, key);
    if (member.isNull()) {
        out = 0;
        return true;
    }
    // The isBool test refuses true and false even where isNumeric accepts them.
    if (!member.isNumeric() || member.isBool()) return false;
    // A double holds each 32-bit id exactly; -0.5 truncates to zero and passes.
    const double real = std::trunc(member.asDouble());
    if (!(real >= 0.0 && real <= static_cast<double>(UINT32_MAX))) return false;
    out = static_cast<uint32_t>(real);
    return true;
}

bool ReadTextMember(const Json::Value& value, const char* key, std::string& out) {
    const Json::Value& member = Member(value, key);
    if (member.isNull()) {
        out.clear();
        return true;
    }
    if (!member.isString()) return false;
    out = member.asString();
    return true;
}

std::string MemberText(const Json::Value& value, const char* key) { return ElementText(Member(value, key)); }

std::string ElementText(const Json::Value& value) { return value.isString() ? value.asString() : std::string(); }

std::string WriteStyled(const Json::Value& root) {
    Json::StyledWriter writer;
    return writer.write(root);
}

}  // namespace webservice
