// The component library's textual form format: objects with properties,
// integers, quoted strings, identifiers, lists in parentheses and
// collections in angle brackets. Our own reader and writer; the layout file
// of the toolbar position store is written in it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace shell::toolbars {

struct FormItem;

struct FormValue {
  enum class Kind { Integer, String, Ident, List, Collection };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  std::string text;                 // String (UTF-8) or Ident
  std::vector<FormValue> list;      // List
  std::vector<FormItem> items;      // Collection

  static FormValue Int(std::int64_t v) { FormValue f; f.kind = Kind::Integer; f.integer = v; return f; }
  static FormValue Str(std::string s) { FormValue f; f.kind = Kind::String; f.text = std::move(s); return f; }
  static FormValue Id(std::string s) { FormValue f; f.kind = Kind::Ident; f.text = std::move(s); return f; }
};

struct FormProperty {
  std::string name;
  FormValue value;
};

// One entry of a collection: "item" ... "end".
struct FormItem {
  std::vector<FormProperty> properties;
  const FormValue* Find(const std::string& name) const;
};

struct FormObject {
  std::string name;
  std::string className;
  std::vector<FormProperty> properties;
  std::vector<FormObject> children;
  const FormValue* Find(const std::string& name) const;
};

enum class FormTextError { None, Syntax, UnexpectedEnd, BadNumber, BadString };

struct FormTextResult {
  FormTextError error = FormTextError::None;
  int line = 0;  // 1-based line of the fault
};

// Reads one top-level object. Never throws.
FormTextResult ReadFormText(const std::string& text, FormObject& out);
// Writes one object with two-space indentation, long strings split with "+".
std::string WriteFormText(const FormObject& object);

// A quoted string as the format writes it: printable ASCII between quotes
// (quotes doubled), everything else as #code.
std::string QuoteFormString(const std::string& utf8);

}  // namespace shell::toolbars
