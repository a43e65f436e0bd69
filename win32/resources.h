// Resource ids shared by resources.rc and the code.
#pragma once

#define applicationIcon 1
#define qrPicture 2
