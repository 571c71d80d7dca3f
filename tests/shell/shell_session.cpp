/*
 * Drives a whole run of the program from queued keys and looks up the screens it showed. The Type
 * functions only queue answers, so they must be called before Run, in the order the dialog asks.
 * During the run, ActingHost fires its actions at numbered key waits; afterwards the host's
 * snapshots are searched by those same numbers.
 */
#include "shell_session.h"

#include <gtest/gtest.h>

#include "shell/program.h"

namespace tolvik::testing {

KeyEvent ActingHost::WaitKey(const TextScreen& screen) {
  // The action comes before the count and the base class's wait, so one that throws leaves the
  // queued key untaken.
  if (auto it = actions_.find(waits_); it != actions_.end()) it->second();
  ++waits_;
  return HeadlessHost::WaitKey(screen);
}

void TypeLine(HeadlessHost& host, std::string_view text) {
  host.Type(text);
  host.Push(EnterKey());
}

void TypeCommandEntry(HeadlessHost& host, std::string_view description, char drive, std::string_view path,
                      std::string_view command, int line, const char* paramPrompt) {
  TypeLine(host, description);
  host.Push(CharKey('N'));  // not a submenu
  host.Push(CharKey(drive));
  TypeLine(host, path);
  TypeLine(host, command);
  // A null prompt answers N to the parameter question; an empty string would still answer Y and
  // type an empty line.
  if (paramPrompt != nullptr) {
    host.Push(CharKey('Y'));
    TypeLine(host, paramPrompt);
  } else {
    host.Push(CharKey('N'));
  }
  TypeLine(host, std::to_string(line));
}

void TypeSubmenuEntry(HeadlessHost& host, std::string_view description, std::string_view name, int line) {
  TypeLine(host, description);
  host.Push(CharKey('Y'));
  TypeLine(host, name);
  TypeLine(host, std::to_string(line));
}

ProgramHalt Session::Run() { return RunTolvik(shell); }

const TextScreen& Session::Screen() const { return pc.Screen(); }
std::string Session::Row(int row) const { return Screen().RowText(row); }

const TextScreen& Session::At(std::size_t wait) const {
  if (wait >= host.Snapshots().size()) throw std::out_of_range("no such key wait");
  return host.Snapshots()[wait];
}

std::string Session::Row(std::size_t wait, int row) const { return At(wait).RowText(row); }

std::size_t Session::WaitShowing(int row, std::string_view text, std::size_t from) const {
  for (std::size_t i = from; i < host.Snapshots().size(); ++i)
    if (host.Snapshots()[i].RowText(row) == text) return i;
  // Fails the test without stopping it; the count returned is one past the last snapshot, which At
  // refuses by throwing.
  ADD_FAILURE() << "no screen showed \"" << text << "\" on row " << row;
  return host.Snapshots().size();
}

}  // namespace tolvik::testing
