#pragma once

#include <array>
#include <initializer_list>
#include <string>

// Records of a results file for tests: 70 characters and CR LF.
namespace korvel::tools::records {

inline std::string line(std::string text) {
  text.resize(70, ' ');
  return text + "\r\n";
}

// The heading records with the model file's name and record 3's five
// 7-character block-number fields.
inline std::string heading_named(const std::string& model,
                                 const std::array<std::string, 5>& fields) {
  std::string numbers = line("=");
  for (std::size_t k = 0; k < fields.size(); ++k) {
    std::string field = fields[k];
    field.resize(7, ' ');  // a field left out is blanks
    numbers.replace(3 + 14 * k, 7, field);
  }
  return line("=KORVEL RESULTS - DATE: 12   1  84       MODEL FILE: " + model) +
         line("=PLOTBLOCKS") + numbers + line("=");
}

inline std::string heading_with(const std::array<std::string, 5>& fields) {
  return heading_named("EIGHTCHR", fields);
}

// A data record of 14-character columns.
inline std::string row(std::initializer_list<std::string> columns) {
  std::string text;
  for (std::string column : columns) {
    column.resize(14, ' ');
    text += column;
  }
  return line(text);
}

}  // namespace korvel::tools::records
