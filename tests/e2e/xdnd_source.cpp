/*
 * Acts as the source side of an XDND drag on a display connection of its own. drop makes a
 * throwaway window that advertises four types, takes XdndSelection, sends enter, position and
 * drop, then answers selection requests until the target reports finished or 500 ms pass.
 * announceAndVanish sends only enter and position, with the more-than-three-types bit set, and
 * destroys its window at once.
 */
#include "xdnd_source.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>
#include <stdexcept>

namespace e2e {
namespace {

constexpr long kXdndVersion = 5;
// Bit 0 of the XdndEnter flags word tells the target to read XdndTypeList from the source window
// instead of the message.
constexpr long kMoreThanThreeTypes = 1;

std::string fileList(std::size_t bytes) {
  std::string list;
  while (list.size() < bytes) list += "file:///tmp/sulvane-dropped-" + std::to_string(list.size()) + "\r\n";
  return list;
}

bool waitForEvent(Display* display, std::chrono::steady_clock::time_point deadline) {
  // XPending flushes the output and counts queued events; poll then sleeps on the connection's
  // socket for the time left, and the loop rechecks the queue after any wakeup.
  while (XPending(display) == 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
  return true;
}

}  // namespace

XdndSource::XdndSource(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot open display " + displayName);
}

XdndSource::~XdndSource() { XCloseDisplay(display_); }

Atom XdndSource::atom(const char* name) const { return XInternAtom(display_, name, False); }

Window XdndSource::makeWindow() const {
  // The 1 x 1 window is never mapped: it only carries the XDND properties and receives the
  // target's replies.
  const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  const long version = kXdndVersion;
  XChangeProperty(display_, window, atom("XdndAware"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&version), 1);
  const Atom types[] = {atom("text/uri-list"), atom("text/plain"), atom("UTF8_STRING"), atom("STRING")};
  XChangeProperty(display_, window, atom("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(types), 4);
  return window;
}

void XdndSource::send(Window target, Window source, const char* message, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display_;
  event.xclient.window = target;
  event.xclient.message_type = atom(message);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(source);
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  XSendEvent(display_, target, False, NoEventMask, &event);
}

void XdndSource::enterAndMove(Window target, Window source, long enterFlags, int rootX, int rootY) {
  // The top byte carries the protocol version; the three type slots hold two types and None.
  send(target, source, "XdndEnter", (kXdndVersion << 24) | enterFlags, static_cast<long>(atom("text/uri-list")),
       static_cast<long>(atom("text/plain")), None);
  // The root x goes in the high 16 bits and y in the low 16; the requested action is copy.
  send(target, source, "XdndPosition", 0, (static_cast<long>(rootX) << 16) | rootY, CurrentTime,
       static_cast<long>(atom("XdndActionCopy")));
}

void XdndSource::drop(Window target, int rootX, int rootY, std::size_t bytes) {
  const Window source = makeWindow();
  // Taking the selection before the messages go out means the target's conversion request reaches
  // this connection.
  XSetSelectionOwner(display_, atom("XdndSelection"), source, CurrentTime);
  enterAndMove(target, source, 0, rootX, rootY);
  send(target, source, "XdndDrop", 0, CurrentTime, 0, 0);
  XFlush(display_);
  serve(bytes);
  XDestroyWindow(display_, source);
  XSync(display_, False);
}

// Answers requests for the selection until the target says it has finished.
void XdndSource::serve(std::size_t bytes) {
  const std::string list = fileList(bytes);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (waitForEvent(display_, deadline)) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == ClientMessage && event.xclient.message_type == atom("XdndFinished")) return;
    if (event.type != SelectionRequest) continue;
    const XSelectionRequestEvent& request = event.xselectionrequest;
    // The list goes into the property the requestor named, in 8-bit format, and SelectionNotify
    // then tells it the data is there.
    XChangeProperty(display_, request.requestor, request.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.property = request.property;
    notify.xselection.time = request.time;
    XSendEvent(display_, request.requestor, False, NoEventMask, &notify);
    XFlush(display_);
  }
}

void XdndSource::announceAndVanish(Window target, int rootX, int rootY) {
  const Window source = makeWindow();
  enterAndMove(target, source, kMoreThanThreeTypes, rootX, rootY);
  // The target is left to read XdndTypeList from a window that no longer exists; XSync makes the
  // destruction happen before the method returns.
  XDestroyWindow(display_, source);
  XSync(display_, False);
}

}  // namespace e2e
