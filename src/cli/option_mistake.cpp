#include "cli/option_mistake.h"

#include <vector>

namespace tolvik {

namespace {

bool IsLongOptionCode(int code, const option* longOptions) {
  for (const option* o = longOptions; o->name != nullptr; ++o)
    if (o->val == code) return true;
  return false;
}

// The mistake in `arg`, a long option ("--name" or "--name=value").
std::string LongOptionMistake(std::string_view arg, int result, const option* longOptions, OptionValueName needs) {
  if (result == ':') return "option '" + std::string(arg) + "' needs " + needs(optopt);
  const std::string name(
      arg.substr(2, arg.find('=') == std::string_view::npos ? std::string_view::npos : arg.find('=') - 2));
  std::vector<std::string> matches;
  for (const option* o = longOptions; o->name != nullptr; ++o) {
    if (name == o->name) return "option '--" + name + "' takes no value";
    if (!name.empty() && std::string_view(o->name).starts_with(name)) matches.push_back(std::string("--") + o->name);
  }
  if (matches.size() == 1) return "option '" + matches.front() + "' takes no value";
  if (matches.empty()) return "unknown option '" + std::string(arg) + "'";
  std::string error = "option '--" + name + "' is ambiguous; it could be";
  for (std::size_t i = 0; i < matches.size(); ++i) error += (i == 0 ? " " : " or ") + matches[i];
  return error;
}

}  // namespace

std::string OptionMistake(int result, std::string_view lastRead, const option* longOptions, OptionValueName needs) {
  // A long option's mistake leaves `optopt` 0 (unknown, ambiguous) or its
  // code, and getopt has gone past it. A short one inside a bundle leaves
  // getopt on the bundle, so `lastRead` may be an earlier long option; its
  // letter, though, is no option's code.
  if (lastRead.starts_with("--") && (optopt == 0 || IsLongOptionCode(optopt, longOptions)))
    return LongOptionMistake(lastRead, result, longOptions, needs);
  const std::string letter(1, static_cast<char>(optopt));
  if (result == ':') return "option '-" + letter + "' needs " + needs(optopt);
  return "unknown option '-" + letter + "'";
}

}  // namespace tolvik
