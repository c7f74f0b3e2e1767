#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The user's key-value settings, kept as one JSON object in "settings.json" in the data directory.
// A set that changes a value marks the store changed; the store then writes itself atomically at the
// end of that frame (the director's settings stage), in flush() (the background hook) and in
// Director::end(). A write that fails keeps the changes pending and is tried again the next frame.
// A damaged file is set aside as "settings.json.bad.<n>" and the defaults are used.
class Settings {
 public:
  static Settings& instance();

  // A stored value of another kind reads as the default. Integers read as floats; a float reads as
  // an integer only when it is a whole number within the int range.
  bool getBool(std::string_view key, bool defaultValue) const;
  int getInt(std::string_view key, int defaultValue) const;
  float getFloat(std::string_view key, float defaultValue) const;
  std::string getString(std::string_view key, const std::string& defaultValue) const;

  void setBool(std::string_view key, bool value);
  void setInt(std::string_view key, int value);
  // JSON has no place for infinities or NaN: such a value is refused and the key keeps its value.
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string value);

  // Writes pending changes now. True when nothing is left pending.
  bool flush();
  bool hasPendingChanges() const { return dirty_; }

  // Points the store at another directory (start-up with a data directory option, tests) and reads its
  // file afresh; changes not yet written are dropped. Without a directory: Files' writable path.
  void load(const std::string& directory);
  void load();
  // The file the store reads and writes ("" until the store is first used).
  const std::string& getFilePath() const { return path_; }

  static constexpr const char* FILE_NAME = "settings.json";

 private:
  using Value = std::variant<bool, int, float, std::string>;
  Settings() = default;
  void ensureLoaded() const;
  const Value* find(std::string_view key) const;
  void store(std::string_view key, Value value);
  std::string serialize() const;

  std::map<std::string, Value, std::less<>> values_;
  std::string path_;
  bool loaded_ = false;
  bool dirty_ = false;
};

}  // namespace engine
