#include "import/text_input.h"

#include <algorithm>

#include "base/error.h"
#include "base/text_encoding.h"
#include "platform/platform.h"

namespace velkor {

namespace {

constexpr std::size_t kChunk = 1 << 16;

Message TooLargeFile() { return Message("input-too-large"); }
Message TooLongLine() { return Message("input-line-too-long"); }

}  // namespace

TextInput::TextInput(const std::filesystem::path& file)
    : path_(file), file_(std::make_unique<platform::InputFile>(file)), buffer_(kChunk) {
  if (file_->size() > kMaxInputBytes) throw Error(TooLargeFile(), label());
}

TextInput::~TextInput() = default;

std::string TextInput::label() const { return PathToUtf8(path_); }

bool TextInput::Fetch() {
  Line line;
  for (;;) {
    if (bufferStart_ == bufferEnd_) {
      if (endOfFile_) break;
      bufferStart_ = 0;
      bufferEnd_ = Refill();
      if (bufferEnd_ == 0) {
        endOfFile_ = true;
        break;
      }
    }
    // A CR at the end of one chunk may be the first half of CR LF.
    if (line.ending == "\r") {
      if (buffer_[bufferStart_] == '\n') {
        line.ending += '\n';
        ++bufferStart_;
      }
      pending_.push_back(std::move(line));
      ++fetched_;
      return true;
    }
    const char* begin = buffer_.data() + bufferStart_;
    const char* end = buffer_.data() + bufferEnd_;
    const char* stop = begin;
    while (stop != end && *stop != '\r' && *stop != '\n') ++stop;
    if (line.text.size() + static_cast<std::size_t>(stop - begin) > kMaxLineBytes) {
      throw Error(TooLongLine(), label(), fetched_ + 1);
    }
    line.text.append(begin, stop);
    bufferStart_ += static_cast<std::size_t>(stop - begin);
    if (stop == end) continue;
    ++bufferStart_;
    if (*stop == '\n') {
      line.ending = "\n";
      pending_.push_back(std::move(line));
      ++fetched_;
      return true;
    }
    line.ending = "\r";
  }
  // The end of the file: a last line without its ending, or a lone CR closing the file.
  if (line.text.empty() && line.ending.empty()) return false;
  pending_.push_back(std::move(line));
  ++fetched_;
  return true;
}

std::size_t TextInput::Refill() {
  for (;;) {
    std::vector<char>& into = decoder_ ? raw_ : buffer_;
    const std::size_t got = file_->Read(into.data(), into.size());
    bytesRead_ += got;
    // The file may have grown since it was opened.
    if (bytesRead_ > kMaxInputBytes) throw Error(TooLargeFile(), label());
    std::string_view piece(into.data(), got);
    if (!encodingDecided_ && got > 0) piece = DecideEncoding(piece);
    if (!decoder_) {
      // Without its byte-order mark, the piece starts a little further on.
      std::copy(piece.begin(), piece.end(), buffer_.begin());
      return piece.size();
    }
    std::string text;
    if (got == 0) {
      decoder_->Finish(text);
    } else {
      decoder_->Decode(piece, text);
    }
    // A piece may hold no whole character yet (a byte-order mark, half a character); read on.
    if (text.empty() && got > 0) continue;
    if (text.size() > buffer_.size()) buffer_.resize(text.size());
    std::copy(text.begin(), text.end(), buffer_.begin());
    return text.size();
  }
}

std::string_view TextInput::DecideEncoding(std::string_view piece) {
  TextEncoding encoding = TextEncoding::Cp1254;
  if (bytesRead_ == piece.size()) {
    std::size_t mark = 0;
    encoding = ByteOrderMark(piece, mark);
    piece.remove_prefix(mark);
  }
  // Behind a UTF-8 mark, as without one, the text is taken for UTF-8 only if all of it is: a mark put
  // before code page 1254 text is only skipped.
  if (encoding != TextEncoding::Utf16Le && encoding != TextEncoding::Utf16Be) {
    encoding = TextEncoding::Cp1254;
    const auto beyondAscii = std::find_if(piece.begin(), piece.end(), [](char c) { return (c & 0x80) != 0; });
    // ASCII reads the same in every encoding taken here: the decision waits for the first byte beyond.
    if (beyondAscii == piece.end()) return piece;
    // Code page 1254 text, reports above all with their box-drawing bytes, is hardly ever UTF-8, and
    // it usually shows at once.
    Utf8Check check;
    const bool restOfPieceIsUtf8 = check.Add(piece.substr(static_cast<std::size_t>(beyondAscii - piece.begin())));
    const bool wholeFileRead = bytesRead_ >= file_->size();
    // A character cut off at the end of the file belongs to a file cut short, which the conversion
    // refuses in its own words.
    if (restOfPieceIsUtf8 && (wholeFileRead || WholeFileIsUtf8())) encoding = TextEncoding::Utf8;
  }
  encodingDecided_ = true;
  if (encoding != TextEncoding::Cp1254) {
    decoder_ = std::make_unique<Cp1254Decoder>(encoding);
    raw_.resize(kChunk);
  }
  return piece;
}

// The file read again from its start, past the piece that decided: UTF-8 only if all of it is.
bool TextInput::WholeFileIsUtf8() const {
  platform::InputFile again(path_);
  std::vector<char> piece(kChunk);
  Utf8Check check;
  std::uint64_t read = 0;
  while (const std::size_t got = again.Read(piece.data(), piece.size())) {
    read += got;
    if (read > kMaxInputBytes || !check.Add(std::string_view(piece.data(), got))) return false;
  }
  return true;
}

bool TextInput::ReadLine(std::string& line) {
  if (pending_.empty() && !Fetch()) return false;
  line = std::move(pending_.front().text);
  ending_ = std::move(pending_.front().ending);
  pending_.pop_front();
  ++lineNumber_;
  return true;
}

const std::string* TextInput::PeekLine(std::size_t ahead) {
  while (pending_.size() <= ahead) {
    if (!Fetch()) return nullptr;
  }
  return &pending_[ahead].text;
}

}  // namespace velkor
