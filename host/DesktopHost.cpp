/*
 * Finds the player's country in the locale variables: getCountryCode picks the variable, and
 * countryOfLocale cuts the territory out of its value.
 */
#include "DesktopHost.h"

#include <cstdlib>

namespace host {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string DesktopHost::countryOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const size_t underscore = locale.find('_');
  if (underscore == std::string_view::npos) return "";
  std::string_view territory = locale.substr(underscore + 1);
  // With no codeset or modifier, find_first_of gives npos and substr keeps the whole rest.
  territory = territory.substr(0, territory.find_first_of(".@"));
  if (territory.size() != 2 || !isAsciiLetter(territory[0]) || !isAsciiLetter(territory[1])) return "";
  return {lower(territory[0]), lower(territory[1])};
}

std::string DesktopHost::getCountryCode() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable decides alone: LC_ALL=C gives "" even when LANG is ko_KR.UTF-8.
    if (value && *value) return countryOfLocale(value);
  }
  return "";
}

}  // namespace host
