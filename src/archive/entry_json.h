// One entry of the archive as a JSON object, in the catalogue's field names
// (docs/archive-entry.schema.json): what "search --json" prints, what
// "export" writes a line of, and what the server's /api/search gives.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <string_view>

#include "archive/search.h"

namespace virlo {

using json_text_writer = rapidjson::Writer<rapidjson::StringBuffer>;

void write_json_string(json_text_writer& json, std::string_view text);

// The members of `hit`, in an object already started: "id" (the list's
// path, ":" and the line), "list", "title", "group", "area", "name", "size",
// "date", "fields", "description", "url" (only with one) and "line".
void write_entry_members(json_text_writer& json, const search_hit& hit);

// The whole object of `hit` on a line of its own.
std::string entry_json_line(const search_hit& hit);

}  // namespace virlo
