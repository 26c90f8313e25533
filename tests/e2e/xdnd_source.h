#pragma once
// A drag source as file managers are one: its own connection and window, announcing a drag
// with the XDND client messages, owning the drag selection and handing over a file list when
// asked.

#include <X11/Xlib.h>

#include <cstddef>
#include <string>

namespace e2e {

class XdndSource {
public:
  explicit XdndSource(const std::string& displayName);  // throws std::runtime_error
  ~XdndSource();
  XdndSource(const XdndSource&) = delete;
  XdndSource& operator=(const XdndSource&) = delete;

  // Enters `target`, moves over it at the root position, drops a file list of `bytes` bytes
  // and serves it if asked, until the target finishes or half a second passes.
  void drop(Window target, int rootX, int rootY, std::size_t bytes);
  // Enters `target` from a window that has more types than the message holds, moves over it,
  // and destroys that window at once.
  void announceAndVanish(Window target, int rootX, int rootY);

private:
  Atom atom(const char* name) const;
  Window makeWindow() const;
  void send(Window target, Window source, const char* message, long l1, long l2, long l3, long l4);
  void enterAndMove(Window target, Window source, long enterFlags, int rootX, int rootY);
  void serve(std::size_t bytes);

  Display* display_ = nullptr;
};

}  // namespace e2e
