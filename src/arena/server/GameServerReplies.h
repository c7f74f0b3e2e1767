#pragma once
// The reply side of the game-server protocol. Every request's reply arrives at OnHttpCallBack on the
// main thread; the request's tag gives it its meaning. What a reply brings is written to the player
// state whether or not a main screen exists; the screen hooks run only with one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class ArenaReplyScreen;
class UserData;

// The engine's reply callback of every game-server request.
void OnHttpCallBack(engine::HttpClient* client, engine::HttpResponse* response);

namespace gameserver {

// The main screen the replies reach, or null when none exists (or it has no arena hooks).
ArenaReplyScreen* replyScreen(const UserData& user);

// The body bytes as the replies read them: up to the first zero byte, if there is one.
std::string replyText(const std::vector<char>& body);

// Whether a parsed reply of this tag can be read: every number field it has is wholly a number.
bool hasWholeNumbers(const std::string& tag, const engine::json::Value& body);

// The body of a successful transfer, by tag: parsed, checked and applied. Exposed for the fuzzer.
void handleReplyBody(const std::string& tag, std::string_view body);
void handleReplyBody(UserData& user, const std::string& tag, std::string_view body);

// How many replies have reached the client so far, dropped ones included (diagnostics and tests).
uint64_t repliesDelivered();
void countDeliveredReply();

// Texts the replies show.
inline constexpr int kBannedText = 10180;
inline constexpr int kUnknownAccountText = 10178;
inline constexpr int kMyInfoErrorText = 10179;
inline constexpr int kReportSentText = 10163;
inline constexpr int kAlreadyReportedText = 10164;
// Distinct from the success text: a report the server refused.
inline constexpr int kReportFailedText = 10199;
inline constexpr int kCommentSentText = 10189;
inline constexpr int kCommentFailedText = 10190;

}  // namespace gameserver
