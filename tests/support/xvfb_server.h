#pragma once
// A private Xvfb display for one test or benchmark run: a 1280x1024 screen (24-bit unless
// asked otherwise) on a display number the server picks itself, no reset when the last client
// leaves. The destructor stops it.

#include <memory>
#include <string>

#include "child_process.h"

namespace harness {

inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;

struct ScreenOptions {
  int depth = 24;
  bool sharedMemory = true;  // false: the server has no MIT-SHM extension
  bool tcp = false;          // also listens on TCP: tcpDisplayName() reaches it as from afar
};

class XvfbServer {
public:
  // Throws std::runtime_error when no server comes up in time.
  explicit XvfbServer(ScreenOptions options = {});
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& displayName() const { return displayName_; }  // ":<n>"
  std::string tcpDisplayName() const { return "127.0.0.1" + displayName_; }
  // The server's process, for benchmarks that weigh its memory.
  pid_t pid() const { return server_->pid(); }
  // Kills the server at once, as a crashed display would end; the clients see their
  // connection break. Close every connection of this process first.
  void kill();

private:
  std::string displayName_;
  std::unique_ptr<ChildProcess> server_;
};

}  // namespace harness
