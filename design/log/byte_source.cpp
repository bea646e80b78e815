/*
 * Hands out bytes a piece at a time, from memory or from a stream, until an empty view ends the
 * loop.
 */
#include "design/log/byte_source.hpp"

#include <algorithm>

namespace altfil::design {

text_source::text_source(std::string_view text, std::size_t chunk_size)
    : rest_(text), chunk_size_(chunk_size == 0 ? text.size() : chunk_size) {}

std::string_view text_source::next_chunk() {
    // At the end size is 0: 5 bytes in chunks of 2 give 2, 2, 1 and then 0.
    const std::size_t size = std::min(chunk_size_, rest_.size());
    const std::string_view chunk = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return chunk;
}

stream_source::stream_source(std::istream& stream, std::size_t chunk_size)
    : stream_(stream), buffer_(std::clamp<std::size_t>(chunk_size, 1, std::size_t{1} << 26)) {}

std::string_view stream_source::next_chunk() {
    if (failed_ || !stream_.good()) {
        return {};
    }
    // A chunk is far below the stream's size type's range.
    stream_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    const std::streamsize count = stream_.gcount();
    // A short last read sets the fail bit but not the bad one, so its bytes still go out.
    if (stream_.bad()) {
        failed_ = true;
        return {};
    }
    if (count <= 0) {
        return {};
    }
    return {buffer_.data(), static_cast<std::size_t>(count)};
}

}  // namespace altfil::design
