#include "engine/io/Settings.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/RegularFile.h"
#include "engine/io/SetAside.h"

namespace engine {

namespace {

// Far above any real settings file; a larger one is no settings file.
constexpr size_t kMaxSettingsFileSize = 16u << 20;

// The shortest text that reads back as the same float; its double's text in the rare case where
// reading the short text as a double and narrowing it would round differently.
std::string floatText(float value) {
  std::array<char, 64> buf;
  auto end = std::to_chars(buf.data(), buf.data() + buf.size(), value).ptr;
  std::string text(buf.data(), end);
  double back = 0;
  std::from_chars(text.data(), text.data() + text.size(), back);
  if (static_cast<float>(back) != value) {
    end = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<double>(value)).ptr;
    text.assign(buf.data(), end);
  }
  // Keep it a float when read back, not an integer.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

void registerFlusher() {
  Director::getInstance()->setSettingsFlusher([] { Settings::instance().flush(); });
}

}  // namespace

Settings& Settings::instance() {
  static Settings settings;
  return settings;
}

void Settings::load() { load(Files::instance().getWritablePath()); }

void Settings::load(const std::string& directory) {
  values_.clear();
  dirty_ = false;
  loaded_ = true;
  path_ = (std::filesystem::path(directory) / FILE_NAME).string();
  registerFlusher();

  const RegularFileRead read = readRegularFile(path_, kMaxSettingsFileSize);
  using Status = RegularFileRead::Status;
  if (read.status == Status::Missing) return;
  if (read.status == Status::Unreadable && read.error == ENOTDIR) {
    // Nothing to set aside: the fault is the directory's, not the file's.
    warn("the data directory " + directory + " is not a directory; using the default settings");
    return;
  }
  const std::string_view text(read.data.data(), read.data.size());
  std::string problem;
  json::Document doc;
  if (read.status == Status::Unreadable) {
    problem = std::string("unreadable: ") + std::strerror(read.error);
  } else if (read.status == Status::NotRegular) {
    problem = "not a regular file";
  } else if (read.status == Status::TooLarge) {
    problem = "too large";
  } else if (!json::parse(text, doc, &problem)) {
    problem = "not JSON: " + problem;
  } else if (!doc.IsObject()) {
    problem = "not a JSON object";
  }
  if (!problem.empty()) {
    const std::string aside = setFileAside(path_);
    warn(path_ + " is damaged (" + problem + "); " +
         (aside.empty() ? std::string("it could not be set aside") : "set aside as " + aside) +
         "; using the default settings");
    return;
  }
  // Entries of kinds the store does not hold (null, arrays, objects) are left out.
  const json::Value& object = doc;
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    std::string key(it->name.GetString(), it->name.GetStringLength());
    const json::Value& v = it->value;
    if (v.IsBool()) {
      values_[key] = v.GetBool();
    } else if (v.IsInt()) {
      values_[key] = v.GetInt();
    } else if (v.IsNumber()) {
      values_[key] = static_cast<float>(v.GetDouble());
    } else if (v.IsString()) {
      values_[key] = std::string(v.GetString(), v.GetStringLength());
    }
  }
}

void Settings::ensureLoaded() const {
  // The store is a process-wide object that is never itself const.
  if (!loaded_) const_cast<Settings*>(this)->load();
}

const Settings::Value* Settings::find(std::string_view key) const {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool Settings::getBool(std::string_view key, bool defaultValue) const {
  const Value* v = find(key);
  const bool* b = v ? std::get_if<bool>(v) : nullptr;
  return b ? *b : defaultValue;
}

int Settings::getInt(std::string_view key, int defaultValue) const {
  const Value* v = find(key);
  if (!v) return defaultValue;
  if (const int* i = std::get_if<int>(v)) return *i;
  if (const float* f = std::get_if<float>(v)) {
    // Whole floats only; float(INT_MAX) rounds up to 2^31, which is out of range.
    const bool whole = std::trunc(*f) == *f && *f >= -2147483648.f && *f < 2147483648.f;
    return whole ? static_cast<int>(*f) : defaultValue;
  }
  return defaultValue;
}

float Settings::getFloat(std::string_view key, float defaultValue) const {
  const Value* v = find(key);
  if (!v) return defaultValue;
  if (const float* f = std::get_if<float>(v)) return *f;
  if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
  return defaultValue;
}

std::string Settings::getString(std::string_view key, const std::string& defaultValue) const {
  const Value* v = find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : defaultValue;
}

void Settings::store(std::string_view key, Value value) {
  ensureLoaded();
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
  if (!dirty_) {
    dirty_ = true;
    // The director may have been replaced since the store was loaded (tests make one per case).
    registerFlusher();
  }
}

void Settings::setBool(std::string_view key, bool value) { store(key, value); }
void Settings::setInt(std::string_view key, int value) { store(key, value); }
void Settings::setString(std::string_view key, std::string value) { store(key, std::move(value)); }

void Settings::setFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) return;
  store(key, value);
}

std::string Settings::serialize() const {
  // One member per line, in key order, so that the file reads and compares well.
  std::string text = "{";
  const char* separator = "\n  ";
  for (const auto& [key, value] : values_) {
    text += separator + json::quote(key) + ": ";
    separator = ",\n  ";
    if (const bool* b = std::get_if<bool>(&value)) {
      text += *b ? "true" : "false";
    } else if (const int* i = std::get_if<int>(&value)) {
      text += std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      text += floatText(*f);
    } else {
      text += json::quote(std::get<std::string>(value));
    }
  }
  return text + (values_.empty() ? "}\n" : "\n}\n");
}

bool Settings::flush() {
  if (!dirty_) return true;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  if (!Files::writeFileAtomically(path_, serialize())) {
    warnOnce("could not write " + path_ + "; the settings will be written again next frame");
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
