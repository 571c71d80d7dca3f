/*
 * Forks a child whose controlling terminal and standard streams are a new pty's slave side; the
 * caller gets the master to close and the pid to reap.
 */
#include "pty_spawn.h"

#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tolvik::bench {

PtyChild SpawnInPty(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& dir) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    std::exit(1);
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  PtyChild child;
  child.pid = fork();
  if (child.pid == 0) {
    // TIOCSCTTY needs a session leader that has no terminal yet, so setsid comes first.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    // A slave numbered 0 to 2 is itself a standard stream and must stay open.
    if (slave > 2) close(slave);
    close(master);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // While the parent held this copy, the master would see no hangup when the child ends.
  close(slave);
  child.master = master;
  return child;
}

}  // namespace tolvik::bench
