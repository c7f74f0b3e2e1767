/*
 * Serves a PeerWorld over HTTP from a background thread and lets tests disturb the replies. A POST
 * is logged, checked for its layout, held if asked, given its fault, answered by the world and
 * only then delayed, cut or written out. One mutex guards the world, the logs and the switches,
 * since handlers run on the server's own threads. The condition variable wakes held requests on
 * release() and both held and delayed ones on stop().
 */
#include "ArenaPeer.h"

#include <httplib.h>

#include <cstdio>

#include "RequestLayout.h"

namespace arena_peer {

ArenaPeer::ArenaPeer(int port, int generatedPlayers)
    : server_(std::make_unique<httplib::Server>()), world_(generatedPlayers) {
  server_->Get("/time", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mutex_);
    res.set_content(world_.timeReply(), "application/json");
  });
  server_->Post(R"(/([A-Za-z_]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.matches[1];
    std::unique_lock<std::mutex> lock(mutex_);
    // Logged before the layout check, so received() and bodiesOf() include refused requests. A
    // refused one returns early and uses up neither a hold nor a fault.
    received_.push_back(path);
    bodies_.emplace_back(path, req.body);
    if (!lenient_) {
      const std::string fault = layoutFault(path, req.body);
      if (!fault.empty()) {
        refusals_.push_back(path + ": " + fault);
        std::fprintf(stderr, "arena-peer: 400 %s: %s\n", path.c_str(), fault.c_str());
        res.status = 400;
        res.set_content(fault + "\n", "text/plain");
        return;
      }
    }
    if (auto hold = holds_.find(path); hold != holds_.end() && hold->second > 0) {
      --hold->second;
      ++held_;
      // The release count on arrival is this request's ticket. If it is 3, the release() that
      // makes it 4 lets the request go, while one held after that takes 4 and waits for the next.
      // The wait gives up the mutex, so other requests are answered meanwhile.
      const uint64_t ticket = releases_;
      changed_.notify_all();
      changed_.wait(lock, [&] { return stopped_ || releases_ != ticket; });
      --held_;
    }
    // Taken after the hold, so a fault set while the request waits still applies. The world
    // handles the request before any delay or cut, so its changes stand even when the client gets
    // no usable reply.
    const Switch fault = takeFault(path);
    PeerReply reply = world_.handle(path, req.body);
    lock.unlock();
    if (fault.delay.count() > 0) {
      std::unique_lock<std::mutex> wait(mutex_);
      changed_.wait_for(wait, fault.delay, [this] { return stopped_; });
    }
    if (fault.fault == Fault::Drop) {
      // Headers go out, then the body never comes: the client sees a cut transfer.
      res.set_content_provider(64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    res.status = fault.fault == Fault::Http500 ? 500 : reply.status;
    res.set_content(reply.body(fault.fault), "application/json");
  });
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else if (server_->bind_to_port("127.0.0.1", port)) {
    port_ = port;
  }
  if (port_ <= 0) {
    port_ = 0;
    return;
  }
  // Needs port_ and comes before the thread starts, because the world is touched here without the
  // mutex.
  world_.setServerAddress(baseUrl());
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

ArenaPeer::~ArenaPeer() { stop(); }

// Waiting handlers must be woken before the join, or a held request would keep the thread from
// ending. The joinable() check lets the destructor call this again after an explicit stop.
void ArenaPeer::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void ArenaPeer::setLenient(bool lenient) {
  std::lock_guard<std::mutex> lock(mutex_);
  lenient_ = lenient;
}

std::vector<std::string> ArenaPeer::refusals() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return refusals_;
}

std::string ArenaPeer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void ArenaPeer::setFault(const std::string& path, Fault fault, int times, std::chrono::milliseconds delay) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_[path] = Switch{fault, times, delay};
}

void ArenaPeer::clearFaults() {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.clear();
}

// The caller holds mutex_. A switch for the exact path wins over "*", but once used up it is
// skipped and "*" gets its turn. With times 2 it serves two requests and rests at 0; a negative
// count is not lowered.
ArenaPeer::Switch ArenaPeer::takeFault(const std::string& path) {
  for (const std::string& key : {path, std::string("*")}) {
    auto it = faults_.find(key);
    if (it == faults_.end() || it->second.times == 0) continue;
    Switch s = it->second;
    if (it->second.times > 0) --it->second.times;
    return s;
  }
  return Switch{Fault::None, 0, std::chrono::milliseconds(0)};
}

void ArenaPeer::holdNext(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++holds_[path];
}

void ArenaPeer::release() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Frees the requests waiting now; holds that no request has met yet stay in holds_.
    ++releases_;
  }
  changed_.notify_all();
}

size_t ArenaPeer::heldCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_;
}

std::vector<std::string> ArenaPeer::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

std::vector<std::string> ArenaPeer::bodiesOf(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> bodies;
  for (const auto& [p, body] : bodies_) {
    if (p == path) bodies.push_back(body);
  }
  return bodies;
}

size_t ArenaPeer::receivedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_.size();
}

}  // namespace arena_peer
