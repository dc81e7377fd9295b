/*
 * Cuts a path into directory, name and extension and joins the pieces into other names; the
 * functions that return views point into the caller's text, which must outlive them.
 */
#include "base/file_names.h"

namespace virlo {

std::string_view file_name_part(std::string_view path) {
  std::size_t separator = path.find_last_of("\\/");
  if (separator == std::string_view::npos) separator = path.rfind(':');
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view without_extension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(0, dot);
}

std::string_view base_name_of(std::string_view path) {
  std::string_view name = file_name_part(path);
  std::size_t directory_length = path.size() - name.size();
  // For "lists.d/all.txt" the directory takes 8 bytes and "all" 3, giving "lists.d/all".
  return path.substr(0, directory_length + without_extension(name).size());
}

std::string document_name_of(std::string_view path, std::string_view extension) {
  std::string name(without_extension(file_name_part(path)));
  name += extension;
  return name;
}

}  // namespace virlo
