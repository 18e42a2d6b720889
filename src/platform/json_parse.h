// Parsing JSON text with simdjson the way every reader of this program takes
// it. Included only by the readers' own sources: the parser's header is large.
#pragma once

#include <string_view>

#include <simdjson.h>

namespace tidewell::platform {

// Parses `text` into `parser`'s document. A byte order mark before the text
// is skipped, and integers of any width are read: one beyond 64 bits reads as
// the nearest double, as any JSON reader takes it, so that it meets its
// member's range check instead of failing the whole text.
simdjson::simdjson_result<simdjson::dom::element> ParseJson(simdjson::dom::parser& parser, std::string_view text);

}  // namespace tidewell::platform
