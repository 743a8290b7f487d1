#include "tests/demo/demo_run.h"

#include <png.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "gtest/gtest.h"

int32_t Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return -1;
  const uint8_t* p = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
  return (p[0] << 16) | (p[1] << 8) | p[2];
}

Image Image::Crop(int x, int y, int width, int height) const {
  Image out;
  const int x2 = std::min(Width, x + width);
  const int y2 = std::min(Height, y + height);
  x = std::max(0, x);
  y = std::max(0, y);
  out.Width = std::max(0, x2 - x);
  out.Height = std::max(0, y2 - y);
  for (int row = y; row < y + out.Height; ++row) {
    const uint8_t* begin = &Rgb[(static_cast<size_t>(row) * Width + x) * 3];
    out.Rgb.insert(out.Rgb.end(), begin, begin + out.Width * 3);
  }
  return out;
}

bool ReadPng(const std::string& path, Image* image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  image->Width = static_cast<int>(png.width);
  image->Height = static_cast<int>(png.height);
  image->Rgb.assign(PNG_IMAGE_SIZE(png), 0);
  const bool ok =
      png_image_finish_read(&png, nullptr, image->Rgb.data(), 0, nullptr);
  png_image_free(&png);
  return ok;
}

bool WritePng(const std::string& path, const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width);
  png.height = static_cast<png_uint_32>(image.Height);
  png.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&png, path.c_str(), 0, image.Rgb.data(), 0,
                                 nullptr) != 0;
}

namespace {

std::string ProgramPath(const std::string& program) {
  if (program == "demo640") return DEMO640_PATH;
  return DEMO800_PATH;
}

std::string MakeRunDirectory() {
  const char* base = getenv("TMPDIR");
  std::string pattern = std::string(base ? base : "/tmp") + "/demo_run_XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back(0);
  if (mkdtemp(buffer.data()) == nullptr) return "";
  return buffer.data();
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace

DemoRun RunDemo(const std::string& program, const std::string& script,
                const std::vector<std::string>& options) {
  DemoRun run;
  const std::string directory = MakeRunDirectory();
  EXPECT_FALSE(directory.empty());

  // Name every shot so that the order of the files is the order of the
  // script.
  std::istringstream lines(script);
  std::ostringstream named;
  std::vector<std::string> shotFiles;
  for (std::string line; std::getline(lines, line);) {
    const size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line.compare(start, 4, "shot") == 0 &&
        line.find_first_not_of(" \t", start + 4) == std::string::npos) {
      shotFiles.push_back(directory + "/shot" +
                          std::to_string(shotFiles.size()) + ".png");
      named << "shot " << shotFiles.back() << "\n";
    } else {
      named << line << "\n";
    }
  }
  const std::string scriptPath = directory + "/script.txt";
  const std::string tonesPath = directory + "/tones.txt";
  const std::string outputPath = directory + "/output.txt";
  std::ofstream(scriptPath) << named.str();

  std::string command = "'" + ProgramPath(program) + "' --headless --script '" +
                        scriptPath + "' --tones '" + tonesPath + "'";
  for (const std::string& option : options) command += " " + option;
  command += " >'" + outputPath + "' 2>&1";
  const int raw = system(command.c_str());
  run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.Output = Slurp(outputPath);

  for (const std::string& file : shotFiles) {
    Image image;
    EXPECT_TRUE(ReadPng(file, &image)) << "no shot " << file;
    run.Shots.push_back(image);
    unlink(file.c_str());
  }
  std::istringstream tones(Slurp(tonesPath));
  for (std::string line; std::getline(tones, line);) {
    if (!line.empty()) run.Tones.push_back(line);
  }
  unlink(scriptPath.c_str());
  unlink(tonesPath.c_str());
  unlink(outputPath.c_str());
  rmdir(directory.c_str());
  return run;
}

std::string GoldenPath(const std::string& name) {
  return std::string(DEMO_GOLDEN_DIR) + "/" + name;
}

bool UpdatingGoldens() {
  const char* update = getenv("DEMO_UPDATE_GOLDEN");
  return update != nullptr && update[0] == '1';
}
