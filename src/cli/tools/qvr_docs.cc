// qvr_docs: writes the manual pages qvr.1 and qvrstuff.1, the bash completion of qvr, the
// user's guide readme.txt (and windows/readme.txt, the same with Windows' line ends) and the
// example command lines examples.txt, made from the command table and the button list, when the
// programs are built; given the README, it renews its lists of commands in place.
// Usage: qvr_docs TEMPLATE-FOLDER OUTPUT-FOLDER GUIDE-TEMPLATE [README]
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/tools/docs.h"

namespace {

bool Read(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return static_cast<bool>(in);
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "usage: qvr_docs TEMPLATE-FOLDER OUTPUT-FOLDER GUIDE-TEMPLATE [README]\n";
    return 2;
  }
  const std::string templates = argv[1];
  const std::string output = argv[2];
  std::string qvr;
  std::string qvrstuff;
  std::string guide;
  if (!Read(templates + "/qvr.1.in", qvr) || !Read(templates + "/qvrstuff.1.in", qvrstuff) || !Read(argv[3], guide)) {
    std::cerr << "qvr_docs: cannot read the templates in " << templates << " or " << argv[3] << "\n";
    return 1;
  }
  if (!Write(output + "/qvr.1", qvr::docs::QvrManPage(qvr)) ||
      !Write(output + "/qvrstuff.1", qvr::docs::QvrstuffManPage(qvrstuff)) ||
      !Write(output + "/qvr.bash-completion", qvr::docs::BashCompletion()) ||
      !Write(output + "/readme.txt", qvr::docs::UserGuide(guide, qvr::docs::LineEnds::Linux)) ||
      !Write(output + "/windows/readme.txt", qvr::docs::UserGuide(guide, qvr::docs::LineEnds::Windows)) ||
      !Write(output + "/examples.txt", qvr::docs::ExampleCommands())) {
    std::cerr << "qvr_docs: cannot write into " << output << "\n";
    return 1;
  }
  if (argc == 5) {
    std::string readme;
    if (!Read(argv[4], readme)) {
      std::cerr << "qvr_docs: cannot read " << argv[4] << "\n";
      return 1;
    }
    const auto filled = qvr::docs::FilledReadme(readme);
    if (!filled) {
      std::cerr << "qvr_docs: " << argv[4] << " lacks the marker lines of its lists of commands\n";
      return 1;
    }
    if (*filled != readme && !Write(argv[4], *filled)) {
      std::cerr << "qvr_docs: cannot write " << argv[4] << "\n";
      return 1;
    }
  }
  return 0;
}
