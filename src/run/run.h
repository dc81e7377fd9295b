// The run: reads the configuration and the file list and writes the area
// list, the group list and the document, phase after phase. virlo-check
// makes the same run with an observer that looks on and takes the files.
#pragma once

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/console.h"
#include "base/errors.h"
#include "catalogue/catalogue.h"
#include "io/file_identity.h"
#include "io/file_list.h"
#include "io/line_reader.h"
#include "io/output_file.h"
#include "model/document_plan.h"
#include "model/list_info.h"
#include "model/list_layout.h"
#include "model/options.h"
#include "reading/config_texts.h"
#include "reading/content_reader.h"

namespace virlo {

// Opens the configuration file `path` into `file` and notes it among
// `inputs`. Fails with error 5 when the path is too long, 201 when the file
// cannot be opened.
void open_configuration(const std::string& path, line_reader& file, input_files& inputs);

// Opens the file list named by the first argument (or, failing that, the
// same name with ".lst") into `list`, notes it among `inputs`, and gives its
// path, its date (with "/d") and its base name. Fails with error 102 when
// neither name opens, 6 when the name is too long.
list_info open_file_list(const std::string& first_argument, const options& opts, file_list& list,
                         input_files& inputs, console& out);

// Looks on at a run, phase by phase, and takes its files in place of the
// disk: what virlo-check sees of the run it makes. Each hook is called once,
// when the run gets that far.
class run_observer {
 public:
  // The configuration as read, before its settings are tested.
  virtual void configuration_read(const configuration& config, const options& opts) = 0;
  // The file list is open, its size known (-1 for a pipe), and the texts of
  // the settings read in its code page where they needed it (see
  // config_texts.h). `texts` lasts as long as the run and takes the area
  // and group names read so too before list_scanned.
  virtual void list_opened(const list_info& info, std::int64_t size, const config_texts& texts) = 0;
  // The areas as the scan found them, in the order of the list.
  virtual void list_scanned(const scan_result& scan, const list_info& info) = 0;
  // Looks on as the document of `plan` reads the list.
  virtual content_observer* document_reader(const document_plan& plan) = 0;
  // Take the files of the area and group lists, and of the document.
  virtual output_observer* list_files() = 0;
  virtual output_observer* document_files() = 0;
  // The document is complete.
  virtual void document_written() = 0;
  // With "/json": what takes the catalogue in place of its file; nothing
  // (the default) when the catalogue is written, to list_files().
  virtual catalogue_handler* catalogue_taker() { return nullptr; }

 protected:
  ~run_observer() = default;
};

// Runs the whole conversion for the arguments after the program's name and
// gives the exit status. Every failure ends it through a run_error.
int run_program(const std::vector<std::string>& args, console& out,
                run_observer* observer = nullptr);

// The run of run_program after its command line: converts the list named
// `list_argument` with the options `opts`. For programs that make virlo's
// run with options no command line gives (entry_anchors).
int run_conversion(const std::string& list_argument, const options& opts, console& out,
                   run_observer* observer = nullptr);

// Runs `body` and gives the error it ended with: a run_error as it is, any
// other failure as internal error 99. Nothing when it ended normally.
template <typename Body>
std::optional<run_error> failure_of(Body&& body) {
  try {
    body();
  } catch (const run_error& error) {
    return error;
  } catch (const std::exception& failure) {
    // Not a failure the program knows: still a numbered report, and the
    // output files keep what was written, as after any other error.
    return internal_failure(failure.what());
  } catch (...) {
    return internal_failure("unknown exception");
  }
  return std::nullopt;
}

// run_program with the end of a run around it: a failure is reported on
// `errors` and its code given back; standard output is flushed either way.
int run_main(const std::vector<std::string>& args, std::FILE* output, std::FILE* errors);

}  // namespace virlo
