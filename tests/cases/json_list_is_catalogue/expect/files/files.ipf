.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  files
:h1.files
:p.
:lines align=left.
:font facename=Courier size=10x10.
The Board file list
Call us at 555-1234
:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1.Tools
:p.Group: Tools
:p.2 Areas
:sl compact.
:li.   Archivers
:li.   Utilities
:esl.
:h2.Archivers
:p.
:hp2. Group&colon. Tools,  Name&colon. Archivers:ehp2.
:i1.Archivers  {Tools}
:lines align=left.
:font facename=Courier size=10x10.
==== Area&colon. Archivers
:elines.
:font facename=default.
:dl break=fit tsize=40.
:dt.PKZ204.EXE   202,574 06-01-93 
:dd.Zips  control and é high bytes
:edl.

:h2.Utilities
:p.
:hp2. Group&colon. Tools,  Name&colon. Utilities:ehp2.
:i1.Utilities  {Tools}
:lines align=left.
:font facename=Courier size=10x10.
==== Area&colon. Utilities
:elines.
:font facename=default.
:dl break=fit tsize=40.
:dt.UNZIP.EXE    12,345 01-26-94* 
:dd.[3] Unpacks ZIP archives, fast and well
:dt.LIST.COM        3K 02-29-96   
:dd.Shows "text" files with a \ and a	tab
:dt.OLD.ARC      STORED OFF-LINE  
:dd.Kept on tape
:dt.A line of text among the files
:dd.
:dt.BAD.ZIP         77 02-30-94   
:dd.No such day&colon. no date
:edl.


:h1._group undefined
:p.Group: _group undefined
:p.1 Areas
:sl compact.
:li.   Games
:esl.
:h2.Games
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Games:ehp2.
:i1.Games  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
==== Area&colon. Games
:elines.
:font facename=default.
:dl break=fit tsize=40.
:dt.TETRIS.ZIP    4567 01-04-93   
:dd.Falling blocks
:edl.


:h1.Trailer
:lines align=left.
:font facename=Courier size=10x10.
:p.

---- End of the list ----
:elines.

:euserdoc.