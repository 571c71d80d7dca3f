/*
 * Copies the program name and arguments into owned strings that argv points into, and words usage
 * mistakes.
 */
#include "cli/command_words.h"

namespace tolvik {

CommandWords::CommandWords(std::string_view program, const std::vector<std::string>& args) {
  words_.reserve(args.size() + 1);
  words_.emplace_back(program);
  words_.insert(words_.end(), args.begin(), args.end());
  // Pointers are taken once words_ is complete, since growing it could move the text.
  for (std::string& word : words_) argv_.push_back(word.data());
  argv_.push_back(nullptr);
}

std::string UsageMistake(std::string_view program, std::string_view mistake) {
  std::string text(program);
  text += ": ";
  text += mistake;
  text += "\nTry '";
  text += program;
  text += " --help' for more information.\n";
  return text;
}

}  // namespace tolvik
