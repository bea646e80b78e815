#pragma once
// The CSV layer: bytes to records (lines, with RFC 4180 quoting, where a
// quoted field may hold line breaks and doubled quotes), records to fields.
// The input's quirks that belong to this layer are each handled here in one
// place: a UTF-8 byte order mark, CR LF and CR line ends, control bytes and
// UTF-16 (not text), a line past the length bound, a quote left open, a
// header led by '#', the delimiter, blanks around fields.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "design/log/byte_source.hpp"
#include "design/log/flight_log.hpp"

namespace altfil::design {

struct csv_record {
    std::string_view text;  // without its line end; valid until the next record
    std::size_t line = 0;   // 1-based line where it starts
};

enum class record_status { record, end, error };

class record_reader {
public:
    record_reader(byte_source& source, std::size_t max_record_bytes);

    // The next record, the end of the input, or an error (see error()).
    record_status next(csv_record& record);
    const log_error& error() const { return error_; }
    // Lines begun so far; after the end, the lines of the input.
    std::size_t lines() const { return lines_; }
    // Until set, a quote opens a field after any of ',', ';' and tab.
    void set_delimiter(char delimiter) { delimiter_ = delimiter; }

private:
    record_status fail(log_error_kind kind, std::string message);
    record_status finish(csv_record& record, std::size_t end);
    record_status not_text(unsigned char c);
    bool is_delimiter(unsigned char c) const {
        return delimiter_ == 0 ? (c == ',' || c == ';' || c == '\t') : c == static_cast<unsigned char>(delimiter_);
    }

    byte_source& source_;
    std::size_t max_bytes_;
    std::string_view chunk_;
    std::size_t position_ = 0;
    std::size_t start_ = 0;       // where the record begins in the chunk
    std::size_t limit_ = 0;       // where in the chunk the record passes the bound
    std::string pending_;         // the record's bytes from earlier chunks
    bool in_record_ = false;
    std::size_t record_line_ = 0;
    std::size_t lines_ = 0;
    bool skip_line_feed_ = false;  // a CR ended a line: an LF right after it is part of that end
    bool previous_cr_ = false;     // inside quotes
    bool in_quotes_ = false;
    bool quote_closed_ = false;
    bool field_start_ = true;
    bool ended_ = false;
    char delimiter_ = 0;
    std::size_t stream_offset_ = 0;
    unsigned char first_bytes_[2] = {0, 0};
    log_error error_;
};

// A UTF-8 byte order mark at the start of the first record: removed; true
// if there was one.
bool strip_byte_order_mark(std::string_view& text);

// A header line led by '#', as a comment: the mark and the blanks after it
// removed; true if there was one.
bool strip_header_mark(std::string_view& header);

// The delimiter of a header: whichever of tab, ';' and ',' it holds most
// often outside quotes (ties in that order); ',' if none.
char find_delimiter(std::string_view header);

// The record's fields, blanks around each removed (a tab is a blank unless
// it is the delimiter), quotes removed from a quoted field and its doubled
// quotes made single. The views point into the record or into scratch.
void split_fields(std::string_view record, char delimiter, std::vector<std::string_view>& fields,
                  std::string& scratch);

// A record of blanks only, or of empty fields only.
bool is_blank_row(const std::vector<std::string_view>& fields);

}  // namespace altfil::design
