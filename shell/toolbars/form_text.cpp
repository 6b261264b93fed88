#include "shell/toolbars/form_text.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace shell::toolbars {

namespace {

const FormValue* FindIn(const std::vector<FormProperty>& props, const std::string& name) {
  for (const auto& p : props)
    if (p.name == name) return &p.value;
  return nullptr;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one code point; a malformed byte stands for itself.
std::uint32_t NextCodePoint(const std::string& s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  std::uint32_t cp = b & (0x3F >> extra);
  if (extra == 0) return b;
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return b;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  FormTextResult Run(FormObject& out) {
    if (!Object(out)) return {error_, line_};
    SkipSpace();
    if (pos_ != s_.size()) return {FormTextError::Syntax, line_};
    return {};
  }

 private:
  bool Fail(FormTextError e) {
    if (error_ == FormTextError::None) error_ = e;
    return false;
  }
  bool AtEnd() const { return pos_ >= s_.size(); }

  void SkipSpace() {
    while (!AtEnd()) {
      char c = s_[pos_];
      if (c == '\n') ++line_;
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') ++pos_;
      else break;
    }
  }

  bool Word(std::string& w) {
    SkipSpace();
    std::size_t start = pos_;
    while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_' ||
                        (pos_ > start && s_[pos_] == '.')))
      ++pos_;
    if (pos_ == start) return AtEnd() ? Fail(FormTextError::UnexpectedEnd) : Fail(FormTextError::Syntax);
    if (std::isdigit(static_cast<unsigned char>(s_[start]))) {
      pos_ = start;
      return Fail(FormTextError::Syntax);
    }
    w = s_.substr(start, pos_ - start);
    return true;
  }

  bool PeekWord(const char* w) {
    SkipSpace();
    std::size_t n = std::char_traits<char>::length(w);
    if (s_.compare(pos_, n, w) != 0 && !EqualNoCase(pos_, w, n)) return false;
    std::size_t after = pos_ + n;
    return after >= s_.size() || !(std::isalnum(static_cast<unsigned char>(s_[after])) || s_[after] == '_');
  }
  bool EqualNoCase(std::size_t at, const char* w, std::size_t n) const {
    if (at + n > s_.size()) return false;
    for (std::size_t k = 0; k < n; ++k)
      if (std::tolower(static_cast<unsigned char>(s_[at + k])) != std::tolower(static_cast<unsigned char>(w[k])))
        return false;
    return true;
  }
  bool Expect(char c) {
    SkipSpace();
    if (AtEnd()) return Fail(FormTextError::UnexpectedEnd);
    if (s_[pos_] != c) return Fail(FormTextError::Syntax);
    ++pos_;
    return true;
  }

  bool Object(FormObject& out) {
    std::string kw;
    if (!Word(kw)) return false;
    if (!EqualWord(kw, "object") && !EqualWord(kw, "inherited") && !EqualWord(kw, "inline"))
      return Fail(FormTextError::Syntax);
    std::string first;
    if (!Word(first)) return false;
    SkipSpace();
    if (!AtEnd() && s_[pos_] == ':') {
      ++pos_;
      out.name = first;
      if (!Word(out.className)) return false;
    } else {
      out.className = first;
    }
    SkipSpace();
    if (!AtEnd() && s_[pos_] == '[') {  // ordering index of inherited forms
      while (!AtEnd() && s_[pos_] != ']') ++pos_;
      if (!Expect(']')) return false;
    }
    while (true) {
      SkipSpace();
      if (AtEnd()) return Fail(FormTextError::UnexpectedEnd);
      if (PeekWord("end")) {
        pos_ += 3;
        return true;
      }
      if (PeekWord("object") || PeekWord("inherited") || PeekWord("inline")) {
        out.children.emplace_back();
        if (!Object(out.children.back())) return false;
        continue;
      }
      FormProperty p;
      if (!Property(p)) return false;
      out.properties.push_back(std::move(p));
    }
  }

  static bool EqualWord(const std::string& a, const char* b) {
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t k = 0; k < n; ++k)
      if (std::tolower(static_cast<unsigned char>(a[k])) != b[k]) return false;
    return true;
  }

  bool Property(FormProperty& p) {
    if (!Word(p.name)) return false;
    if (!Expect('=')) return false;
    return Value(p.value);
  }

  bool Value(FormValue& v) {
    SkipSpace();
    if (AtEnd()) return Fail(FormTextError::UnexpectedEnd);
    char c = s_[pos_];
    if (c == '\'' || c == '#') {
      v.kind = FormValue::Kind::String;
      return StringValue(v.text);
    }
    if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) return Number(v);
    if (c == '(') {
      ++pos_;
      v.kind = FormValue::Kind::List;
      while (true) {
        SkipSpace();
        if (AtEnd()) return Fail(FormTextError::UnexpectedEnd);
        if (s_[pos_] == ')') {
          ++pos_;
          return true;
        }
        v.list.emplace_back();
        if (!Value(v.list.back())) return false;
      }
    }
    if (c == '<') {
      ++pos_;
      v.kind = FormValue::Kind::Collection;
      while (true) {
        SkipSpace();
        if (AtEnd()) return Fail(FormTextError::UnexpectedEnd);
        if (s_[pos_] == '>') {
          ++pos_;
          return true;
        }
        if (!PeekWord("item")) return Fail(FormTextError::Syntax);
        pos_ += 4;
        v.items.emplace_back();
        while (true) {
          SkipSpace();
          if (AtEnd()) return Fail(FormTextError::UnexpectedEnd);
          if (PeekWord("end")) {
            pos_ += 3;
            break;
          }
          FormProperty p;
          if (!Property(p)) return false;
          v.items.back().properties.push_back(std::move(p));
        }
      }
    }
    v.kind = FormValue::Kind::Ident;
    return Word(v.text);
  }

  bool Number(FormValue& v) {
    std::size_t start = pos_;
    if (s_[pos_] == '-' || s_[pos_] == '+') ++pos_;
    std::size_t digits = pos_;
    while (!AtEnd() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    if (pos_ == digits || (!AtEnd() && (std::isalpha(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')))
      return Fail(FormTextError::BadNumber);
    std::string n = s_.substr(start, pos_ - start);
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(n.c_str(), &end, 10);
    if (errno != 0) return Fail(FormTextError::BadNumber);
    v.kind = FormValue::Kind::Integer;
    v.integer = value;
    return true;
  }

  // 'text''s'#13#10'more' + 'next line'
  bool StringValue(std::string& out) {
    while (true) {
      bool any = false;
      while (!AtEnd() && (s_[pos_] == '\'' || s_[pos_] == '#')) {
        any = true;
        if (s_[pos_] == '#') {
          ++pos_;
          std::size_t start = pos_;
          while (!AtEnd() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
          if (pos_ == start || pos_ - start > 7) return Fail(FormTextError::BadString);
          unsigned long cp = std::strtoul(s_.substr(start, pos_ - start).c_str(), nullptr, 10);
          if (cp > 0x10FFFF) return Fail(FormTextError::BadString);
          AppendUtf8(out, static_cast<std::uint32_t>(cp));
          continue;
        }
        ++pos_;
        while (true) {
          if (AtEnd() || s_[pos_] == '\n') return Fail(FormTextError::BadString);
          if (s_[pos_] == '\'') {
            if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
              out += '\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          out += s_[pos_++];
        }
      }
      if (!any) return Fail(FormTextError::BadString);
      std::size_t save = pos_;
      int saveLine = line_;
      SkipSpace();
      if (!AtEnd() && s_[pos_] == '+') {
        ++pos_;
        SkipSpace();
        continue;
      }
      pos_ = save;
      line_ = saveLine;
      return true;
    }
  }

  const std::string& s_;
  std::size_t pos_ = 0;
  int line_ = 1;
  FormTextError error_ = FormTextError::None;
};

constexpr std::size_t kLineChunk = 64;

void WriteString(std::string& out, const std::string& s, const std::string& indent) {
  if (s.empty()) {
    out += "''";
    return;
  }
  // Split into chunks on code-point boundaries, one quoted piece per line.
  std::size_t i = 0;
  bool first = true;
  while (i < s.size()) {
    std::size_t start = i;
    std::size_t units = 0;
    while (i < s.size() && units < kLineChunk) {
      NextCodePoint(s, i);
      ++units;
    }
    if (!first) out += " +\n" + indent;
    out += QuoteFormString(s.substr(start, i - start));
    first = false;
  }
}

void WriteValue(std::string& out, const FormValue& v, const std::string& indent);

void WriteProperties(std::string& out, const std::vector<FormProperty>& props, const std::string& indent) {
  for (const auto& p : props) {
    out += indent + p.name + " = ";
    WriteValue(out, p.value, indent);
    out += '\n';
  }
}

void WriteValue(std::string& out, const FormValue& v, const std::string& indent) {
  const std::string inner = indent + "  ";
  switch (v.kind) {
    case FormValue::Kind::Integer: out += std::to_string(v.integer); break;
    case FormValue::Kind::Ident: out += v.text; break;
    case FormValue::Kind::String: WriteString(out, v.text, inner); break;
    case FormValue::Kind::List:
      out += '(';
      for (const auto& e : v.list) {
        out += '\n' + inner;
        WriteValue(out, e, inner);
      }
      out += ')';
      break;
    case FormValue::Kind::Collection:
      out += '<';
      for (std::size_t k = 0; k < v.items.size(); ++k) {
        out += '\n' + inner + "item\n";
        WriteProperties(out, v.items[k].properties, inner + "  ");
        out += inner + "end";
      }
      out += '>';
      break;
  }
}

void WriteObject(std::string& out, const FormObject& o, const std::string& indent) {
  out += indent + "object ";
  if (!o.name.empty()) out += o.name + ": ";
  out += o.className + '\n';
  WriteProperties(out, o.properties, indent + "  ");
  for (const auto& c : o.children) WriteObject(out, c, indent + "  ");
  out += indent + "end\n";
}

}  // namespace

const FormValue* FormItem::Find(const std::string& name) const { return FindIn(properties, name); }
const FormValue* FormObject::Find(const std::string& name) const { return FindIn(properties, name); }

std::string QuoteFormString(const std::string& utf8) {
  std::string out;
  bool quoted = false;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::uint32_t cp = NextCodePoint(utf8, i);
    if (cp >= 0x20 && cp < 0x7F) {
      if (!quoted) out += '\'';
      quoted = true;
      out += static_cast<char>(cp);
      if (cp == '\'') out += '\'';
    } else {
      if (quoted) out += '\'';
      quoted = false;
      out += '#' + std::to_string(cp);
    }
  }
  if (quoted) out += '\'';
  if (out.empty()) out = "''";
  return out;
}

FormTextResult ReadFormText(const std::string& text, FormObject& out) {
  out = FormObject{};
  Parser p(text);
  FormTextResult r = p.Run(out);
  if (r.error != FormTextError::None) out = FormObject{};
  return r;
}

std::string WriteFormText(const FormObject& object) {
  std::string out;
  WriteObject(out, object, "");
  return out;
}

}  // namespace shell::toolbars
