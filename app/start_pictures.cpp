// The program's pictures: the ones embedded with it, and what its build prepared of them.
#include "app/start_pictures.hpp"

#include "qt/start_levers/prepared_pictures.hpp"

namespace app {

ui::StartPictures startPictures() { return ui::preparedStartPictures(); }

}  // namespace app
