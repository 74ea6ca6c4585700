#pragma once

// The choice groups whose last loaded or saved byte the main window keeps for the settings rows.
enum ChoiceCode { CodeBanque, CodeOrientation, CodeDatage, CodeCompte, CodeTags, CodeAngleTOSize, CodeAngleTOColor };
