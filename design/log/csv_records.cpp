/*
 * Cuts the chunks of a byte_source into records and the records into fields. next() scans byte by
 * byte and keeps its position and quote state in members, so a record may run across chunks: the
 * earlier parts gather in pending_, and finish() adds the last part, or returns a view straight
 * into the chunk if there were none. Errors go through fail(), after which the reader stays ended
 * and repeats the error. The free functions work on a finished record, and find_delimiter supplies
 * the character that split_fields and set_delimiter take.
 */
#include "design/log/csv_records.hpp"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace altfil::design {
namespace {

std::string line_text(std::size_t line) { return "line " + std::to_string(line); }

std::string byte_text(unsigned char c) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(c));
    return text;
}

}  // namespace

record_reader::record_reader(byte_source& source, std::size_t max_record_bytes)
    : source_(source), max_bytes_(max_record_bytes) {}

// Callers set error_.line beforehand. The buffer is given up as well, since nothing is read after
// an error.
record_status record_reader::fail(log_error_kind kind, std::string message) {
    error_.kind = kind;
    error_.message = std::move(message);
    ended_ = true;
    pending_.clear();
    pending_.shrink_to_fit();
    return record_status::error;
}

// end is the index in the chunk just past the record's last byte. A record that lies within one
// chunk is not copied.
record_status record_reader::finish(csv_record& record, std::size_t end) {
    const std::size_t length = end - start_;
    in_record_ = false;
    if (pending_.size() + length > max_bytes_) {
        error_.line = record_line_;
        return fail(log_error_kind::line_too_long,
                    line_text(record_line_) + " is longer than " + std::to_string(max_bytes_) + " bytes");
    }
    if (pending_.empty()) {
        record.text = chunk_.substr(start_, length);
    } else {
        pending_.append(chunk_.data() + start_, length);
        record.text = pending_;
    }
    record.line = record_line_;
    return record_status::record;
}

record_status record_reader::next(csv_record& record) {
    if (ended_) {
        return error_.kind == log_error_kind::none ? record_status::end : record_status::error;
    }
    // Cleared here and not in finish(), because the view handed out may point into pending_.
    if (!in_record_) {
        pending_.clear();  // the record handed out last
    }
    for (;;) {
        if (position_ == chunk_.size()) {
            if (in_record_) {
                // The record's part in the used-up chunk must be saved before next_chunk(), which
                // ends the life of that chunk's bytes.
                const std::size_t add = position_ - start_;
                if (pending_.size() + add > max_bytes_) {
                    // As finish() says it: the same error whatever the chunks.
                    error_.line = record_line_;
                    return fail(log_error_kind::line_too_long,
                                line_text(record_line_) + " is longer than " + std::to_string(max_bytes_) + " bytes");
                }
                pending_.append(chunk_.data() + start_, add);
            }
            chunk_ = source_.next_chunk();
            position_ = 0;
            start_ = 0;
            // Counted from the start of the new chunk: with a bound of 100 and 70 bytes pending,
            // index 30 is the first byte too many.
            limit_ = max_bytes_ - pending_.size();  // pending_ holds at most the bound
            // Keeps the input's first two bytes, even if they come in separate chunks, for
            // not_text() to look for a UTF-16 mark.
            for (std::size_t k = 0; stream_offset_ < 2 && k < chunk_.size(); ++k, ++stream_offset_) {
                first_bytes_[stream_offset_] = static_cast<unsigned char>(chunk_[k]);
            }
            if (chunk_.empty()) {
                // An empty chunk has two meanings; without this test a log cut short by a read
                // error would pass for a complete one.
                if (source_.failed()) {
                    error_.line = lines_ + 1;
                    return fail(log_error_kind::read_failed, line_text(lines_ + 1) + ": the input could not be read");
                }
                ended_ = true;
                if (in_quotes_) {
                    error_.line = record_line_;
                    return fail(log_error_kind::unclosed_quote, line_text(record_line_) + ": a quoted field is not closed");
                }
                if (in_record_) {
                    // The last line, without a line end.
                    ++lines_;
                    // The chunk is empty and start_ is 0, so a length of 0 makes the record
                    // exactly what pending_ holds.
                    return finish(record, 0);  // the next call finds the end
                }
                return record_status::end;
            }
        }
        const char* data = chunk_.data();
        const std::size_t size = chunk_.size();
        for (std::size_t i = position_; i < size; ++i) {
            const auto c = static_cast<unsigned char>(data[i]);
            // The flag lasts across chunks and calls: a CR that ends one chunk and an LF that
            // opens the next are still one line end.
            if (skip_line_feed_) {
                skip_line_feed_ = false;
                if (c == '\n') {
                    continue;
                }
            }
            if (!in_record_) {
                in_record_ = true;
                start_ = i;
                // Held at SIZE_MAX so that a very large bound cannot wrap round to a small index.
                // With i 10 and a bound of 100, the bytes 10 to 109 are allowed.
                limit_ = max_bytes_ > SIZE_MAX - i ? SIZE_MAX : i + max_bytes_;
                record_line_ = lines_ + 1;
                field_start_ = true;
                quote_closed_ = false;
            }
            // The bound checked at every byte, so that the error is the same
            // however the input is cut into chunks.
            if (i >= limit_ && (in_quotes_ || (c != '\n' && c != '\r'))) {
                // A line end at the limit does not come here outside quotes, since a record of
                // exactly max_bytes_ is allowed. Inside quotes it belongs to the record and
                // counts.
                error_.line = record_line_;
                return fail(log_error_kind::line_too_long,
                            line_text(record_line_) + " is longer than " + std::to_string(max_bytes_) + " bytes");
            }
            if (in_quotes_) {
                if (c == '"') {
                    // This quote either closes the field or begins a doubled pair; quote_closed_
                    // leaves that to the next byte, which may be in another chunk.
                    in_quotes_ = false;
                    quote_closed_ = true;
                } else if (c == '\n') {
                    // In a CR LF pair the CR has already counted the line.
                    if (!previous_cr_) {
                        ++lines_;
                    }
                } else if (c == '\r') {
                    ++lines_;
                } else if (c < 0x20 && c != '\t') {
                    position_ = i;
                    return not_text(c);
                }
                previous_cr_ = c == '\r';
                continue;
            }
            if (c == '\n' || c == '\r') {
                ++lines_;
                skip_line_feed_ = c == '\r';
                position_ = i + 1;
                // An empty line arrives here too, as a record of length 0.
                return finish(record, i);
            }
            if (c == '"') {
                // In "a""b" the second quote closes the field and the third opens it again, so a
                // delimiter or line break after it is still quoted.
                if (quote_closed_) {
                    in_quotes_ = true;  // a doubled quote inside a quoted field
                    quote_closed_ = false;
                } else if (field_start_) {
                    in_quotes_ = true;
                    field_start_ = false;
                } else {
                    // If the mark in 5" opened a quoted field, the lines after it would be
                    // swallowed up to the next quote.
                    field_start_ = false;  // a quote inside a field, taken as written
                }
                continue;
            }
            quote_closed_ = false;
            if (c < 0x20 && c != '\t') {
                position_ = i;
                return not_text(c);
            }
            // Blanks leave field_start_ as it is, so a quote after a delimiter and a space still
            // opens a field, as in split_fields.
            if (is_delimiter(c)) {
                field_start_ = true;
            } else if (c != ' ' && c != '\t') {
                field_start_ = false;
            }
        }
        position_ = size;
    }
}

record_status record_reader::not_text(unsigned char c) {
    // lines_ counts ended lines, so the byte is on the next one, which in a quoted field can be
    // later than record_line_.
    const std::size_t line = lines_ + 1;
    error_.line = line;
    // UTF-16 writes an ASCII character with a zero byte, a control byte that leads here; naming
    // the encoding explains more than "0x00" would.
    if ((first_bytes_[0] == 0xFF && first_bytes_[1] == 0xFE) || (first_bytes_[0] == 0xFE && first_bytes_[1] == 0xFF)) {
        return fail(log_error_kind::binary, line_text(line) + ": UTF-16 text; the log is read as UTF-8 or ASCII");
    }
    return fail(log_error_kind::binary, line_text(line) + ": byte " + byte_text(c) + " is not text; is this a CSV log?");
}

bool strip_byte_order_mark(std::string_view& text) {
    // substr stops at the end of the text, so a record under 3 bytes just compares unequal.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
        return true;
    }
    return false;
}

bool strip_header_mark(std::string_view& header) {
    const std::size_t first = header.find_first_not_of(" \t");
    // Without a mark the header keeps its leading blanks.
    if (first == std::string_view::npos || header[first] != '#') {
        return false;
    }
    header.remove_prefix(first + 1);
    while (!header.empty() && (header.front() == ' ' || header.front() == '\t')) {
        header.remove_prefix(1);
    }
    return true;
}

char find_delimiter(std::string_view header) {
    std::size_t tabs = 0;
    std::size_t semicolons = 0;
    std::size_t commas = 0;
    bool quoted = false;
    for (const char c : header) {
        if (c == '"') {
            // A doubled quote toggles twice and so changes nothing.
            quoted = !quoted;
        } else if (!quoted) {
            tabs += c == '\t';
            semicolons += c == ';';
            commas += c == ',';
        }
    }
    if (tabs > 0 && tabs >= semicolons && tabs >= commas) {
        return '\t';
    }
    if (semicolons > 0 && semicolons >= commas) {
        return ';';
    }
    return ',';
}

// The record's bytes and scratch must outlive the views, and another call with the same scratch
// overwrites what they show.
void split_fields(std::string_view record, char delimiter, std::vector<std::string_view>& fields,
                  std::string& scratch) {
    fields.clear();
    scratch.clear();
    scratch.reserve(record.size());  // every unquoted byte fits: the views stay valid
    const bool tab_is_blank = delimiter != '\t';
    const auto blank = [tab_is_blank](char c) { return c == ' ' || (tab_is_blank && c == '\t'); };
    const std::size_t n = record.size();
    std::size_t i = 0;
    for (;;) {
        while (i < n && blank(record[i])) {
            ++i;
        }
        // A quoted field is built in scratch because dropping quotes leaves gaps in the record's
        // bytes: "a""b"x gives a"bx.
        if (i < n && record[i] == '"') {
            ++i;
            const std::size_t begin = scratch.size();
            for (; i < n; ++i) {
                if (record[i] == '"') {
                    if (i + 1 < n && record[i + 1] == '"') {
                        scratch += '"';
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    scratch += record[i];
                }
            }
            // Anything after the closing quote, up to the delimiter, is kept
            // as written.
            const std::size_t rest = i;
            while (i < n && record[i] != delimiter) {
                ++i;
            }
            std::size_t end = i;
            // Stops at rest, so blanks inside the quotes are kept and just those after them are
            // removed.
            while (end > rest && blank(record[end - 1])) {
                --end;
            }
            scratch.append(record.data() + rest, end - rest);
            fields.emplace_back(scratch.data() + begin, scratch.size() - begin);
        } else {
            const std::size_t begin = i;
            while (i < n && record[i] != delimiter) {
                ++i;
            }
            std::size_t end = i;
            while (end > begin && blank(record[end - 1])) {
                --end;
            }
            fields.push_back(record.substr(begin, end - begin));
        }
        // Tested after a field is added, so an empty record gives one empty field.
        if (i >= n) {
            break;
        }
        ++i;  // the delimiter; one at the very end leaves an empty last field
    }
}

// Relies on split_fields having removed the blanks: a record " , ," has three empty fields and is
// blank.
bool is_blank_row(const std::vector<std::string_view>& fields) {
    for (const std::string_view field : fields) {
        if (!field.empty()) {
            return false;
        }
    }
    return true;
}

}  // namespace altfil::design
