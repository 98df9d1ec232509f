#pragma once
// The message-table ids the client's source asks for: read from the source
// files themselves, so a text added to the code is checked against the sample
// table without a list kept by hand.
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace testsupport {

// Every id that a MsgStr or GetMsgStrRaw call of a source text names: a number
// written in the call, a constant that the text sets to a number, the numbers
// of a constant array the call indexes, or, for a field of a record
// (row.message), the numbers that the text's tables of records give that
// field. Names the text does not set (parameters, other files' constants)
// are passed over, unless `shared` (the constants of the tree's headers)
// gives them a value.
std::set<int32_t> MessageIdsInSource(const std::string& text,
                                     const std::map<std::string, int32_t>& shared = {});

// The same for every .cpp of a source tree, each read together with the
// header of its own name, whose constants it uses; a constant of another
// header (partybooking::kAnyJobMsg) counts when the tree's headers give it
// one value only.
std::set<int32_t> MessageIdsInTree(const std::string& folder);

}  // namespace testsupport
