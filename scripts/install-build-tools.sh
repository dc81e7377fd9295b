#!/usr/bin/env bash
# Installs what building and testing VIRLO needs, where it is missing
# (Debian and its derivatives).
set -euo pipefail
bash "$(dirname "$0")/install-missing.sh" cmake=cmake g++=g++ make=make ninja-build=ninja \
  libgtest-dev=/usr/include/gtest/gtest.h rapidjson-dev=/usr/include/rapidjson/writer.h \
  pkg-config=pkg-config libsqlite3-dev=/usr/include/sqlite3.h \
  libcpp-httplib-dev=/usr/include/httplib.h
