/*
 * Builds paths under the asset directory the build defines, and reads whole files. An unopenable
 * file records a test failure and returns empty bytes, so the caller goes on and fails on its own
 * checks.
 */
#include "asset_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace asset_test {

std::string framePath(int frame) {
  char name[32];
  // %02d pads to two digits, so frame 7 becomes frame07.jpg.
  std::snprintf(name, sizeof name, "frame%02d.jpg", frame);
  return std::string(SULVANE_ASSET_DIR) + "/frames/" + name;
}

std::string iconPath(const std::string& name) { return std::string(SULVANE_ASSET_DIR) + "/icon/" + name; }

std::vector<unsigned char> readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << path << ": cannot open";
    return {};
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace asset_test
