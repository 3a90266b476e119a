#pragma once
// The link's framing, shared by its client and its server.
#include <sys/socket.h>
#include <sys/un.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel::AgentLink::wire {

// The longest socket path, in bytes: 103 everywhere, though Linux holds 107.
inline constexpr size_t kMaxPathBytes = 103;

// The zero-filled address of `path`; throws LinkError failed for a path too long.
sockaddr_un address(const std::string& path);

// Writes `bytes` and a line feed, never raising SIGPIPE; throws LinkError
// failed "the connection closed" when a write fails.
void writeLine(int fd, std::string_view bytes);

// Why a read gave no line.
enum class NoLine : unsigned char { closed, timedOut, tooLong };

// One line, without its line feed (possibly empty); none when the stream
// ends, fails or times out first, or the line grows past `limit` bytes, with
// the reason in `why` when given.
std::optional<std::string> readLine(int fd, size_t limit, NoLine* why = nullptr);

// Sets the receive and send time-outs of a connection.
void setTimeouts(int fd, long receiveSeconds, long sendSeconds);

}  // namespace ostrel::AgentLink::wire
