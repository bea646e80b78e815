#pragma once
// Where a flight log's bytes come from, a chunk at a time, so that a big
// file is never held whole.

#include <cstddef>
#include <istream>
#include <string_view>
#include <vector>

namespace altfil::design {

class byte_source {
public:
    virtual ~byte_source() = default;
    // The next bytes, valid until the next call; empty at the end of the
    // input, and after a failure (then failed() is true).
    virtual std::string_view next_chunk() = 0;
    virtual bool failed() const { return false; }
};

// A text in memory, handed out in chunks of a given size (the whole text
// at once by default).
class text_source final : public byte_source {
public:
    explicit text_source(std::string_view text, std::size_t chunk_size = 0);
    std::string_view next_chunk() override;

private:
    std::string_view rest_;
    std::size_t chunk_size_;
};

// A stream opened by the caller (in binary mode, for a file), read in chunks
// of a given size.
class stream_source final : public byte_source {
public:
    explicit stream_source(std::istream& stream, std::size_t chunk_size = 64 * 1024);
    std::string_view next_chunk() override;
    bool failed() const override { return failed_; }

private:
    std::istream& stream_;
    std::vector<char> buffer_;
    bool failed_ = false;
};

}  // namespace altfil::design
