#pragma once
// Collects output lines and writes them to a stream in large blocks: the solvers log millions of
// short lines, and a stream write per line would cost more than making them.
#include <ostream>
#include <string>
#include <string_view>

namespace sp {

class LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out_(out) {}
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  ~LineWriter() { Flush(); }

  void Line(std::string_view line) {
    buffer_.append(line);
    buffer_.push_back('\n');
    if (buffer_.size() >= kBlock) Flush();
  }
  void Flush() {
    out_.write(buffer_.data(), std::streamsize(buffer_.size()));
    out_.flush();
    buffer_.clear();
  }

 private:
  static constexpr size_t kBlock = size_t(1) << 16;
  std::ostream& out_;
  std::string buffer_;
};

}  // namespace sp
