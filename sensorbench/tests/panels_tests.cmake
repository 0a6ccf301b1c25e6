# Tests of the sensor panels and their frames (added as they are written).
