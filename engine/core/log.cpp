/*
 * Each message is stored in the bounded list, then handed to the trace if one is attached, then
 * printed to stderr as the echo and quiet flags allow. The queries scan the stored lines one by
 * one.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/trace.h"

namespace eng {

void Log::debug(std::string_view text) {
  lines_.push_back({false, std::string(text)});
  if (trace_) trace_->event("log", {{"text", text}});
  // A string_view need not be null-terminated, so its length is passed as the precision.
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void Log::error(std::string_view text) {
  lines_.push_back({true, std::string(text)});
  ++errors_;
  if (trace_) trace_->event("log", {{"text", text}, {"level", "error"}});
  if (!quiet_) std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

bool Log::containsPart(std::string_view part) const {
  for (const auto& l : lines_.items())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

int Log::count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_.items()) n += l.text == text;
  return n;
}

}  // namespace eng
