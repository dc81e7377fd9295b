/*
 * Raises the errors that end a run and formats their reports, and builds the usage text. The error
 * number travels inside the run_error, so error_report does not depend on errno still being
 * unchanged when the error is caught.
 */
#include "run/diagnostics.h"

#include <cstring>

namespace virlo {

// A caller that makes other library calls after the failure must save errno first and pass it,
// since the default reads it only at this call.
void fatal_error(int code, std::string message, int library_error) {
  throw run_error{code, std::move(message), library_error};
}

std::string error_report(const run_error& error) {
  std::string report = concat("\n error ", error.code, ": ", error.message);
  // Only failures of file operations carry the system's text for the error.
  if (error.code >= 100 && error.library_error != 0) {
    // Code 201 with a stored number gets this second line; code 5 does not, even if errno was set.
    report += concat("\n ", std::strerror(error.library_error), "\n");
  }
  return report;
}

std::string usage_screen() {
  return concat("\n VIRLO  V", version_text, "     turns a file list into an IPF online document\n",
                "\n",
                " usage:  VIRLO  filelist [systemname] [/split] [/a] [/c CfgFile] [/nu] [/d]\n",
                "             filelist    : the File List file\n",
                "             systemname  : name of the mailbox, ftp-host, ...\n",
                "             /split      : create several ipf files\n",
                "             /a          : create lists of areas and groups only\n",
                "             /c CfgFile  : use CfgFile instead of virlo.cfg\n",
                "             /nu         : don't include _group undefined\n",
                "             /d          : append date of file list to titlebar\n");
}

}  // namespace virlo
