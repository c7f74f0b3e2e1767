/*
 * Runs an httplib server on its own thread and passes every GET and POST through one handler. That
 * handler records the request, finds the scripted reply, then waits, drops the connection, streams
 * or sends a plain body as the reply asks. One mutex guards the routes, the recorded requests and
 * the stop flag, which the test and the server threads share. Destruction raises the flag before
 * stopping the server, so delayed and endless replies end and the thread can be joined.
 */
#include "engine/testing/LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>

#include "engine/director/Director.h"

namespace engine::testing {

namespace {

// A one-hour certificate for 127.0.0.1, signed by its own key.
std::unique_ptr<httplib::Server> makeSelfSignedServer() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // X.509 stores the version less one, so 2 means version 3.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  // Signing comes last because the signature covers the fields set above.
  X509_sign(cert, key, EVP_sha256());
  auto server = std::make_unique<httplib::SSLServer>(cert, key);  // takes its own references
  X509_free(cert);
  EVP_PKEY_free(key);
  return server;
}

// Shuts the server's end of the connection that carried this request, so the client gets nothing.
// The library does not expose the socket, so it is found by its two ports.
void shutDownConnectionOf(const httplib::Request& request) {
  // Lists this process's open descriptors, which needs Linux's /proc; entries that are not
  // connected IPv4 sockets are skipped.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_in local{}, peer{};
    socklen_t size = sizeof local;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET) continue;
    // getsockname overwrote size with the length it stored.
    size = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) continue;
    // Connections share the server's port, so the client's port tells them apart. A client socket
    // in this same process has the two ports the other way round and does not match.
    if (ntohs(local.sin_port) == request.local_port && ntohs(peer.sin_port) == request.remote_port) {
      // Shut down rather than closed, since the descriptor still belongs to the library.
      shutdown(fd, SHUT_RDWR);
      return;
    }
  }
}

}  // namespace

LoopbackServer::LoopbackServer(Scheme scheme)
    : scheme_(scheme),
      server_(scheme == Scheme::SelfSignedHttps ? makeSelfSignedServer() : std::make_unique<httplib::Server>()) {
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    const size_t mark = req.target.find('?');
    LoopbackRequest request{req.method, req.path, mark == std::string::npos ? "" : req.target.substr(mark + 1),
                            req.body, req.get_header_value("Content-Type")};
    const LoopbackReply reply = answer(request);
    if (reply.delay.count() > 0) waitOrStop(reply.delay);
    if (reply.drop) {
      shutDownConnectionOf(req);
      return;
    }
    res.status = reply.status;
    if (reply.endless) {
      // The chunk is copied into the provider because reply is gone by the time the library calls
      // it.
      res.set_chunked_content_provider(reply.contentType, [this, chunk = reply.body](size_t, httplib::DataSink& sink) {
        if (isStopped()) return false;
        return sink.write(chunk.data(), chunk.size());  // false once the client has gone
      });
      return;
    }
    res.set_content(reply.body, reply.contentType);
  };
  server_->Get(".*", handle);
  server_->Post(".*", handle);
  // Binding before the thread starts makes the port known at once; if it fails, the port is not
  // positive and the wait below is skipped.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Listening starts on the thread; a request sent before it would only wait in the backlog, but
  // tests expect a server that answers from the first frame.
  while (port_ > 0 && !server_->is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the mutex, so a waiter cannot test the flag and then miss the notification.
    stopped_ = true;
  }
  stopping_.notify_all();
  server_->stop();
  thread_.join();
}

std::string LoopbackServer::url(const std::string& pathAndQuery) const {
  const char* scheme = scheme_ == Scheme::SelfSignedHttps ? "https" : "http";
  return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + "/" + pathAndQuery;
}

void LoopbackServer::route(const std::string& method, const std::string& path, Handler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[{method, path}] = std::move(handler);
}

void LoopbackServer::route(const std::string& method, const std::string& path, LoopbackReply reply) {
  route(method, path, [reply](const LoopbackRequest&) { return reply; });
}

std::vector<LoopbackRequest> LoopbackServer::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

size_t LoopbackServer::receivedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_.size();
}

LoopbackReply LoopbackServer::answer(const LoopbackRequest& request) {
  Handler handler;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before the lookup, so requests answered with 404 count too.
    received_.push_back(request);
    auto it = routes_.find({request.method, request.path});
    if (it == routes_.end()) return LoopbackReply{404, "no route"};
    // A copy, so route() may replace the entry while this handler runs.
    handler = it->second;
  }
  return handler(request);  // outside the lock: a handler may take its time
}

bool LoopbackServer::isStopped() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stopped_;
}

void LoopbackServer::waitOrStop(std::chrono::milliseconds delay) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The lock is released during the wait, so other requests proceed, and the predicate keeps a
  // spurious wake-up from cutting the delay short.
  stopping_.wait_for(lock, delay, [this] { return stopped_; });
}

bool runFramesUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames && !done(); ++i) {
    Director::getInstance()->stepFrame(1.f / 60.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asked once more, since the last allowed frame may have made it true; done() must therefore
  // bear repeated calls.
  return done();
}

}  // namespace engine::testing
