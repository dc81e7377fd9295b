/*
 * Passes the arguments after the program's name to archive_main, whose result becomes the exit
 * status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "archive/archive_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return virlo::archive_main(args, stdout, stderr);
}
