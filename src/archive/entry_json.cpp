/*
 * Turns a search hit into JSON through one shared member writer, so a caller with its own object
 * or array and the single-line form give the same members in the same order.
 */
#include "archive/entry_json.h"

#include "archive/utf8.h"
#include "base/text.h"

namespace virlo {

// The length is passed along, so a NUL inside the text does not cut it short.
void write_json_string(json_text_writer& json, std::string_view text) {
  json.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void write_entry_members(json_text_writer& json, const search_hit& hit) {
  json.Key("id");
  // A path on disk need not be UTF-8; JSON must.
  const std::string path = valid_utf8(hit.path);
  write_json_string(json, concat(path, ":", hit.line));
  json.Key("list");
  write_json_string(json, path);
  json.Key("title");
  write_json_string(json, hit.title);
  json.Key("group");
  write_json_string(json, hit.group);
  json.Key("area");
  write_json_string(json, hit.area);
  json.Key("name");
  write_json_string(json, hit.name);
  json.Key("size");
  if (hit.size) {
    json.Int64(*hit.size);
  } else {
    // A missing size or date is written as null and keeps its key, while a missing url leaves its
    // key out.
    json.Null();
  }
  json.Key("date");
  if (hit.date) {
    write_json_string(json, *hit.date);
  } else {
    json.Null();
  }
  json.Key("fields");
  write_json_string(json, hit.fields);
  json.Key("description");
  write_json_string(json, hit.description);
  if (hit.url) {
    json.Key("url");
    write_json_string(json, *hit.url);
  }
  json.Key("line");
  json.Int64(hit.line);
}

std::string entry_json_line(const search_hit& hit) {
  rapidjson::StringBuffer buffer;
  json_text_writer json(buffer);
  json.StartObject();
  write_entry_members(json, hit);
  json.EndObject();
  // The compact writer puts no line breaks between members and escapes those inside strings, so
  // the newline added here is the only one.
  return concat(std::string_view(buffer.GetString(), buffer.GetSize()), "\n");
}

}  // namespace virlo
