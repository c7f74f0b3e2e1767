#pragma once
#include <optional>
#include <string>

namespace artgen {

// Values a name or caption template may use: {key} the unit key, {tag} the state tag, {n} the number,
// {nn} and {nnn} the number padded with zeros to two and three digits.
struct TemplateValues {
  const std::string* key = nullptr;
  const std::string* tag = nullptr;
  std::optional<int> number;
};

// Replaces the tokens; an unknown token, an unclosed brace or a token without a value throws
// ManifestError naming `where`.
std::string expandTemplate(const std::string& text, const TemplateValues& values, const std::string& where);

}  // namespace artgen
