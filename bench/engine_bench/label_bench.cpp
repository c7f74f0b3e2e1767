// Label layout cost: labels are rewritten every frame (counters, typewriter messages), and each
// change wraps the text again with real font metrics.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/text/Label.h"

using namespace engine;

namespace {

const std::string kMixed =
    "The ancient fortress stands on the hill where the kings of old fought their last battle against the "
    "darkness. Few return from its halls, and fewer still speak of what they saw there. 고대 요새는 옛 "
    "왕들이 어둠에 맞서 마지막 전투를 벌인 언덕 위에 서 있다.";
const std::string kKorean =
    "고대 요새는 옛 왕들이 어둠에 맞서 마지막 전투를 벌인 언덕 위에 서 있다. 적은 많고 아군은 적다. "
    "그러나 용사들은 물러서지 않았다. 새벽이 오기 전에 성문을 지켜야 한다.";

// A wrapped message whose first line changes each time.
void BM_LabelWrappedMessage(benchmark::State& state) {
  Label* label = Label::createWithTTF("", "fonts/NotoSansCJKkr-Regular.otf", 16, Size(380, 286));
  label->retain();
  int i = 0;
  for (auto _ : state) label->setString(std::to_string(i++) + kMixed);
  label->release();
}
BENCHMARK(BM_LabelWrappedMessage);

// A message typed out one code point at a time into a wrapped box.
void BM_LabelTypewriter(benchmark::State& state) {
  Label* label = Label::createWithTTF("", "fonts/NotoSansCJKkr-Regular.otf", 18, Size(340, 220));
  label->retain();
  std::vector<std::string> prefixes;
  for (size_t i = 1; i <= kKorean.size(); ++i) {
    if (i == kKorean.size() || (static_cast<unsigned char>(kKorean[i]) & 0xC0) != 0x80) prefixes.push_back(kKorean.substr(0, i));
  }
  size_t k = 0;
  for (auto _ : state) {
    label->setString(prefixes[k]);
    k = (k + 1) % prefixes.size();
  }
  label->release();
}
BENCHMARK(BM_LabelTypewriter);

// A one-line counter.
void BM_LabelCounter(benchmark::State& state) {
  Label* label = Label::createWithTTF("", "fonts/TrebuchetMSBoldItalic.ttf", 16);
  label->retain();
  int i = 0;
  for (auto _ : state) label->setString(std::to_string(i++ % 1000));
  label->release();
}
BENCHMARK(BM_LabelCounter);

// A unit card's hit points, which change with every hit and rarely repeat.
void BM_LabelHitPoints(benchmark::State& state) {
  Label* label = Label::createWithTTF("", "fonts/NotoSansCJKkr-Regular.otf", 14);
  label->retain();
  int hp = 0;
  for (auto _ : state) {
    hp = (hp + 7919) % 2000000;
    label->setString(std::to_string(hp) + "/" + std::to_string(2000000));
  }
  label->release();
}
BENCHMARK(BM_LabelHitPoints);

}  // namespace

